/*
 * Runs the operator's command line. Bytes read from an input descriptor on the event loop gather
 * in a pending buffer, TakeLine cuts them into lines, and RunConsoleLine looks up each line's
 * first word in a registry keyed by lower-cased name and runs its handler under Guard. All state
 * lives in one InputState that is never destroyed. Each start and stop bumps its generation
 * counter, so a read callback armed for an older generation does nothing. Confirm and AskLine
 * instead block with poll on the same descriptor and take lines from the same pending buffer, so
 * answers typed ahead of a question are found there.
 */
#include "platform/console_input.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <asio/posix/stream_descriptor.hpp>

#include "base/error_guard.h"
#include "platform/event_loop.h"

namespace platform {

namespace {

// A longer line is no command anyone typed; it is dropped whole.
constexpr std::size_t kMaxLine = 4096;

// One registered command; the map key is the lower-cased name, while name keeps the spelling as
// registered.
struct Command {
  std::string name;  // as registered, for the help list
  std::string help;
  ConsoleCommandHandler handler;
};

// Declared ahead because InputState::Reset registers it as the built-in help command.
void PrintHelp(const std::string&);

struct InputState {
  std::map<std::string, Command> commands;  // by lower-case name
  std::optional<asio::posix::stream_descriptor> input;
  std::string pending;  // read, not yet taken as lines
  // Set when a line grew past kMaxLine with no line break yet; the rest of that line, up to its
  // break, is then thrown away.
  bool dropping = false;
  // Bumped by every start and stop; a read callback carries the value it was armed with and does
  // nothing once the two differ.
  unsigned long generation = 0;
  // Empty means ConsolePrint writes to standard output.
  std::function<void(const std::string&)> output;
  bool assumeYes = false;

  // Reset here makes `help` registered from the very first use.
  InputState() { Reset(); }

  // Clears the commands, the output sink and --yes, but not the input, pending text or generation;
  // ConsoleInput_Init stops the input before calling this.
  void Reset() {
    commands.clear();
    commands["help"] = Command{"help", "lists the commands", &PrintHelp};
    output = nullptr;
    assumeYes = false;
  }
};

// Allocated once and never deleted, so it stays usable while other static objects are destroyed.
InputState& State() {
  static auto* state = new InputState;
  return *state;
}

// Each char goes through unsigned char, since tolower on a negative char value is undefined.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Includes '\r' so a line that ended in CR LF trims clean.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Pads every name to the longest one plus two spaces. With help, save and say the width is 4, so
// "say" gets 4 - 3 + 2 = 3 spaces. The map keeps keys in order, so the list is sorted by
// lower-case name.
void PrintHelp(const std::string&) {
  std::size_t width = 0;
  for (const auto& [key, command] : State().commands) width = std::max(width, command.name.size());
  ConsolePrint("Commands:");
  for (const auto& [key, command] : State().commands) {
    ConsolePrint("  " + command.name + std::string(width - command.name.size() + 2, ' ') + command.help);
  }
}

// Takes the next whole line from what was read; long lines are dropped.
std::optional<std::string> TakeLine() {
  InputState& s = State();
  for (;;) {
    // With no break yet, a buffer past kMaxLine is discarded and dropping is set. When the break
    // arrives, that line's remainder is dropped as well: 5000 bytes with no break, then "abc\n",
    // yields no line at all.
    const auto end = s.pending.find('\n');
    if (end == std::string::npos) {
      if (s.pending.size() > kMaxLine) {
        s.pending.clear();
        s.dropping = true;
      }
      return std::nullopt;
    }
    std::string line = s.pending.substr(0, end);
    s.pending.erase(0, end + 1);
    // Either the tail of a line cut off earlier or a whole line that arrived too long at once; it
    // is reported once and the loop moves on to the next line.
    if (s.dropping || line.size() > kMaxLine) {
      s.dropping = false;
      ConsolePrint("Line too long, ignored");
      continue;
    }
    return line;
  }
}

// Declared ahead because ArmRead and OnReadable call each other.
void ArmRead(unsigned long generation);

// One read of up to 1024 bytes per readiness, then every whole line is run, then the read is
// either armed again or the input is stopped.
void OnReadable(unsigned long generation, const asio::error_code& ec) {
  InputState& s = State();
  // A callback from a stopped or restarted input carries an older generation and is ignored.
  if (generation != s.generation || !s.input) return;
  if (ec) {
    // Not a descriptor the loop can watch: no command line, the server runs on.
    StopConsoleInput();
    return;
  }
  char chunk[1024];
  const ssize_t n = ::read(s.input->native_handle(), chunk, sizeof chunk);
  // Nothing to read after all, or interrupted: wait again rather than end.
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
    ArmRead(generation);
    return;
  }
  // A read of 0 (end of input) and any other read error both end the input after the lines already
  // read are run.
  const bool ended = n <= 0;
  if (n > 0) s.pending.append(chunk, static_cast<std::size_t>(n));
  if (ended && !s.pending.empty() && !s.dropping) s.pending.push_back('\n');  // a last line without its line break
  // Checked before each line because a command may stop or restart the input. Either one bumps the
  // generation, and lines still pending are then not run.
  while (generation == State().generation) {
    const auto line = TakeLine();
    if (!line) break;
    RunConsoleLine(*line);
  }
  if (generation != State().generation) return;  // a command stopped the input
  if (ended) {
    StopConsoleInput();
  } else {
    ArmRead(generation);
  }
}

// Only waits for readability; the read itself happens in OnReadable. The input must be set when
// this is called.
void ArmRead(unsigned long generation) {
  State().input->async_wait(asio::posix::stream_descriptor::wait_read,
                            [generation](const asio::error_code& ec) { OnReadable(generation, ec); });
}

// A descriptor of our own for the same input, so that the non-blocking mode
// the loop needs does not spill over to standard output on a shared terminal.
int OwnDescriptor(int fd) {
  // Reopening through /proc gives a separate open file description with status flags of its own. A
  // duplicate shares them with the original, so it is only the fallback when the reopen fails. The
  // result is -1 when both fail.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  int own = ::open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (own < 0) own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return own;
}

// Blocks until a whole line has been typed; nullopt at the end of input.
std::optional<std::string> WaitForLine(int fd) {
  InputState& s = State();
  for (;;) {
    // Lines already read, for example typed ahead of the question, are taken before waiting.
    if (auto line = TakeLine()) return line;
    pollfd p{fd, POLLIN, 0};
    // Waits with no time limit; only EINTR retries, and any other poll failure counts as the end
    // of input.
    if (::poll(&p, 1, -1) < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    char chunk[256];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // The descriptor may be non-blocking, so a spurious wakeup or interruption just polls again.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
    // End of input or an error: text pending without a line break is not returned as an answer.
    if (n <= 0) return std::nullopt;
    s.pending.append(chunk, static_cast<std::size_t>(n));
  }
}

}  // namespace

// Keyed by the lower-cased name, so lookup ignores case. A name differing only in case replaces
// the earlier command, and help then shows the new spelling.
void RegisterConsoleCommand(std::string name, std::string help, ConsoleCommandHandler handler) {
  const std::string key = Lower(name);
  State().commands[key] = Command{std::move(name), std::move(help), std::move(handler)};
}

// Splits at isspace, so any run of spaces or tabs separates words. "  paint\t10   10 " gives
// paint, 10, 10; blank input gives no words.
std::vector<std::string> ConsoleWords(std::string_view args) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < args.size()) {
    while (i < args.size() && std::isspace(static_cast<unsigned char>(args[i])) != 0) ++i;
    const std::size_t start = i;
    while (i < args.size() && std::isspace(static_cast<unsigned char>(args[i])) == 0) ++i;
    if (i > start) words.emplace_back(args.substr(start, i - start));
  }
  return words;
}

// from_chars takes a leading minus but no plus, so a plus followed by a digit is stripped first;
// "+-2" keeps its plus and fails.
std::optional<long long> ConsoleWholeNumber(std::string_view word, long long min, long long max) {
  word = Trim(word);
  const bool plus = word.size() > 1 && word[0] == '+' && std::isdigit(static_cast<unsigned char>(word[1])) != 0;
  if (plus) word.remove_prefix(1);
  long long n = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, n);
  // The whole trimmed word must be consumed: "5x" and "1.5" stop early, and a value too large for
  // long long is an error. For the range -3..10, "11" and "-4" fail on the bounds.
  if (word.empty() || error != std::errc() || stop != end || n < min || n > max) return std::nullopt;
  return n;
}

bool RunConsoleLine(std::string_view line) {
  line = Trim(line);
  // A blank line counts as handled and runs nothing.
  if (line.empty()) return true;
  // The name ends at the first blank and the trimmed rest is the argument. "  SAVE  \r" gives name
  // SAVE and empty args; "Say   two  blanks stay " keeps the inner blanks of "two  blanks stay".
  const auto split = std::find_if(line.begin(), line.end(), IsBlank);
  const std::string_view name = line.substr(0, static_cast<std::size_t>(split - line.begin()));
  const std::string args(Trim(line.substr(name.size())));
  const auto it = State().commands.find(Lower(name));
  if (it == State().commands.end()) {
    ConsolePrint("Unknown command: " + std::string(name) + " (type help for the list)");
    return false;
  }
  // A copy: the command may register or replace commands.
  const auto handler = it->second.handler;
  // The Guard name is "Console_" plus the lower-case key; the test sees a failure logged as
  // "Error_Console_backup : ...". A command registered with an empty handler runs nothing but
  // still counts as known.
  if (handler) Guard("Console_" + it->first, [&] { handler(args); });
  return true;
}

void StartConsoleInput(int fd) {
  // Any earlier input is stopped first, so at most one descriptor is read at a time.
  StopConsoleInput();
  struct stat st {};
  // Only character devices, pipes and sockets are accepted here; a plain file is refused at once.
  // /dev/null is a character device, so it passes and is stopped later through the read callback.
  if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) return;
  const int own = OwnDescriptor(fd);
  if (own < 0) return;
  InputState& s = State();
  asio::error_code ec;
  s.input.emplace(EventLoop());
  s.input->assign(own, ec);
  // On failure our own descriptor is closed and the input stays inactive.
  if (ec) {
    ::close(own);
    s.input.reset();
    return;
  }
  // A fresh generation is taken before arming, so callbacks of any earlier input stay ignored.
  ArmRead(++s.generation);
}

// Safe to call when nothing is being read. Bumping the generation turns any queued read callback
// into a no-op, and unread text is dropped.
void StopConsoleInput() {
  InputState& s = State();
  ++s.generation;
  s.input.reset();  // closes our descriptor only; the one we were given stays open
  s.pending.clear();
  s.dropping = false;
}

bool ConsoleInputActive() { return State().input.has_value(); }

void SetConsoleOutput(std::function<void(const std::string& line)> sink) { State().output = std::move(sink); }

// Flushed after every line so each reply appears at once even when standard output is fully
// buffered.
void ConsolePrint(const std::string& line) {
  if (State().output) {
    State().output(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void SetAssumeYes(bool yes) { State().assumeYes = yes; }

bool AssumeYes() { return State().assumeYes; }

ConfirmResult Confirm(std::string_view question) {
  if (State().assumeYes) return ConfirmResult::Yes;
  // Asks on the descriptor being watched if there is one, else on standard input.
  const int fd = State().input ? State().input->native_handle() : STDIN_FILENO;
  // Not a terminal: the question is not even printed.
  if (::isatty(fd) != 1) return ConfirmResult::NoTerminal;
  ConsolePrint(std::string(question) + " (y/n)");
  // Blocks the caller until a line arrives; an input that ends first counts as No.
  const auto answer = WaitForLine(fd);
  if (!answer) return ConfirmResult::No;
  const std::string word = Lower(Trim(*answer));
  // Compared after trimming and lower-casing, so "YES " is Yes and "maybe" is No.
  return word == "y" || word == "yes" ? ConfirmResult::Yes : ConfirmResult::No;
}

AskResult AskLine(std::string_view question, std::string& answer) {
  const int fd = State().input ? State().input->native_handle() : STDIN_FILENO;
  if (::isatty(fd) != 1) return AskResult::NoTerminal;
  ConsolePrint(std::string(question));
  const auto line = WaitForLine(fd);
  // On Cancelled and NoTerminal, answer is left as it was.
  if (!line) return AskResult::Cancelled;
  answer = std::string(Trim(*line));
  return AskResult::Answered;
}

void ConsoleInput_Init() {
  // Stopped first because Reset leaves the input, the pending text and the generation alone.
  StopConsoleInput();
  State().Reset();
}

}  // namespace platform
