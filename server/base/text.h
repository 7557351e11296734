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

// The lines of a text file; a line ends at CR LF, LF or a lone CR.
std::vector<std::string_view> SplitTextLines(std::string_view text);
