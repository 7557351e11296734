// Splitting a text into fields, as commands and settings values are read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The n-th non-empty field (from 1) of text split at delimiter. With keepSlashes 0 a
// "\" or "/" is dropped and makes the next delimiter part of the field; otherwise
// slashes are plain characters. The text after the last counted field answers for
// n = count + 1; anything else, and n of 0 or less, gives "".
std::string modMisc_Parse(std::string_view text, std::int16_t n, char delimiter, std::int16_t keepSlashes);
