// Numbers typed as a command's argument, checked before use, so a command
// answers its range or usage instead of failing on a conversion.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number when the text is one as ParseNumber reads it (blanks around
// allowed) and lies within lo..hi; nothing for any other text (empty, words,
// beyond a double).
std::optional<double> NumberWithin(std::string_view text, double lo, double hi);
// The same for a whole number: rounded half to even first, as the checked
// conversions round.
std::optional<std::int32_t> WholeNumberWithin(std::string_view text, std::int32_t lo, std::int32_t hi);
