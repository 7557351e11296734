// Text helpers shared by every subsystem. Text is bytes, one per character
// (Windows-1252); nothing here decodes or re-encodes it. A blank is a space,
// as the original's trimming knew it: tabs and zero bytes are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Upper-cases a..z only; every other byte (digits, marks, bytes >= 128) is kept.
std::string UCaseAscii(std::string_view text);

std::string TrimBlanks(std::string_view text);   // spaces off both ends
std::string LTrimBlanks(std::string_view text);  // spaces off the start
std::string RTrimBlanks(std::string_view text);  // spaces off the end

// The text from position n on; "" when it is not longer than n (a command
// keyword typed alone).
std::string Text_After(std::string_view text, std::size_t n);

// A line of a settings or content file as a warning shows it: whole up to
// 1,000 characters; a longer one cut to its first 200 characters and its
// length, so one damaged line cannot flood the log.
std::string LineForLog(std::string_view line);

// The lines of a text file; a line ends at CR LF, LF or a lone CR.
std::vector<std::string_view> SplitTextLines(std::string_view text);
