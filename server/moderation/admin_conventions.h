// What the administrators' commands on characters share: the argument cut
// from a fixed place of the typed text, the caller's name as the log shows
// it, answers on channel 0, flags written as words and toggled in place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/error_guard.h"

struct PlayerRecord;

// The text after its first cut characters, trimmed and upper-cased; a text
// shorter than cut raises, so a keyword typed alone ends in the command's
// error line.
std::string Command_Argument(const std::string& text, std::size_t cut);
// The same argument, or nothing after the caller was shown usage when none
// was typed (the keyword alone, or blanks): a command missing what it needs
// is answered, not logged as a failure.
std::optional<std::string> Argument_Or_Usage(std::int16_t index, const std::string& text, std::size_t cut,
                                             std::string_view usage);
// The caller's character as the log names him: the name with his "@" marks.
std::string Caller_Name(std::int16_t index);
// An answer to a connection on channel 0, colour 6 unless given.
void Reply(std::int16_t index, const std::string& text, std::int32_t color = 6);
// A flag as its word: True when set, False when clear.
const char* Flag_Word(std::int16_t flag);
// Sets a clear flag and clears a set one (-1 and 0 swap); returns the new value.
std::int16_t Toggle(std::int16_t& flag);
// The living stored character of that name, read whole into record (his
// slot's record while he is in the world); otherwise the caller is told
// "Player not found : " + name. False then, and when the read failed.
bool Read_Named_Character(std::int16_t index, const std::string& name, std::int32_t& uuid, PlayerRecord& record);

// Runs body; on an error logs "Error_" + name + " : " + the description and
// then shows the caller the command's usage.
template <class F>
void Guard_With_Usage(const char* name, std::int16_t index, const std::string& usage, F&& body) {
  try {
    body();
  } catch (...) {
    LogErrorLine(std::string("Error_") + name + " : " + CurrentErrorDescription());
    Reply(index, usage);
  }
}
