/*
 * Reads typed text with the shared number parser and accepts it only when it lies within the given
 * bounds.
 */
#include "base/checked_numbers.h"

#include "base/numbers.h"

std::optional<double> NumberWithin(std::string_view text, double lo, double hi) {
  if (!IsNumeric(text)) return std::nullopt;
  const double value = ParseNumber(text);
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

std::optional<std::int32_t> WholeNumberWithin(std::string_view text, std::int32_t lo, std::int32_t hi) {
  if (!IsNumeric(text)) return std::nullopt;
  const double value = RoundHalfEven(ParseNumber(text));
  // The bound is checked on the double before the cast, so a value beyond int32 is never
  // converted.
  if (value < lo || value > hi) return std::nullopt;
  return static_cast<std::int32_t>(value);
}
