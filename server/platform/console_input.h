// The operator's command line: one command per line on standard input, read
// on the event loop. The first word names the command (any case), the rest of
// the line is its argument text. `help` lists the commands.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using ConsoleCommandHandler = std::function<void(const std::string& args)>;

// Registers (or replaces) a command; help is its one-line description.
void RegisterConsoleCommand(std::string name, std::string help, ConsoleCommandHandler handler);

// Runs one typed line; false when it named no command (a line says so).
bool RunConsoleLine(std::string_view line);

// A command's argument text split at its blanks (spaces, tabs), for the
// commands that take several words.
std::vector<std::string> ConsoleWords(std::string_view args);

// A whole number typed as an argument, within min..max; nullopt for anything
// else (a word, a fraction, a number out of range), for which a command
// prints its usage line: a typing mistake is no error of the server's.
std::optional<long long> ConsoleWholeNumber(std::string_view word, long long min, long long max);

// Reads commands from fd (standard input by default) until its end. A
// descriptor that cannot be watched (a plain file, /dev/null) is not read;
// the server runs on without a command line.
void StartConsoleInput(int fd = 0);
void StopConsoleInput();
bool ConsoleInputActive();

// Where the console's own replies go (help, unknown commands, questions);
// standard output unless replaced.
void SetConsoleOutput(std::function<void(const std::string& line)> sink);
void ConsolePrint(const std::string& line);

// Set by --yes: every confirmation is answered yes.
void SetAssumeYes(bool yes);
bool AssumeYes();
// Asks a yes/no question on the terminal. Yes with --yes; NoTerminal when
// there is no terminal to ask on (the caller counts that as no); otherwise
// Yes for y or yes and No for any other answer.
enum class ConfirmResult { NoTerminal, No, Yes };
ConfirmResult Confirm(std::string_view question);

// Asks for one line on the terminal (an input box of the console). Answered
// puts the line, without blanks at its ends, into answer; Cancelled is an
// input that ended before a line.
enum class AskResult { NoTerminal, Cancelled, Answered };
AskResult AskLine(std::string_view question, std::string& answer);

// Fresh start: input not read, only `help` registered, replies to standard
// output, --yes off.
void ConsoleInput_Init();

}  // namespace platform
