#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "base/errors.h"

double RoundHalfEven(double value) {
  // Worked out from the exact fractional part rather than with nearbyint, so
  // the result never depends on the floating-point rounding mode in force.
  double whole = 0;
  const double fraction = std::modf(value, &whole);
  if (std::fabs(fraction) != 0.5) return std::round(value);
  // A tie: value / 2 is exact, and rounding it away from zero lands on the
  // even neighbour once doubled.
  return 2.0 * std::round(value / 2.0);
}

namespace {

// Rounds and range-checks in one place; NaN fails both comparisons and so
// overflows too, as no whole number stands for it.
double RoundedWithin(double value, double lowest, double highest) {
  const double r = RoundHalfEven(value);
  if (!(r >= lowest && r <= highest)) RaiseError(ErrorKind::Overflow);
  return r;
}

std::int16_t Narrow16(std::int64_t v) {
  if (v < INT16_MIN || v > INT16_MAX) RaiseError(ErrorKind::Overflow);
  return static_cast<std::int16_t>(v);
}

std::int32_t Narrow32(std::int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) RaiseError(ErrorKind::Overflow);
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::uint8_t CByte(double value) { return static_cast<std::uint8_t>(RoundedWithin(value, 0, 255)); }

std::int16_t CInt16(double value) {
  return static_cast<std::int16_t>(RoundedWithin(value, INT16_MIN, INT16_MAX));
}

std::int32_t CInt32(double value) {
  return static_cast<std::int32_t>(RoundedWithin(value, INT32_MIN, INT32_MAX));
}

float CSingle(double value) {
  // Values up to half a step above the largest float still round down to it;
  // from there on the conversion would give infinity.
  constexpr double kLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
  if (!(std::fabs(value) < kLimit)) RaiseError(ErrorKind::Overflow);
  return static_cast<float>(value);
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class Parsed { Ok, NotANumber, TooLarge };

// Reads the whole text as [blanks][sign](digits[.digits] | .digits)[(e|E)[sign]digits][blanks].
// Hexadecimal, "inf", "nan" and thousands separators are not numbers here.
Parsed ParseDecimal(std::string_view text, double& out) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  std::size_t end = n;
  while (end > i && IsBlank(text[end - 1])) --end;

  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;  // from_chars takes no '+', so the sign is applied afterwards

  // Where the first significant digit stands relative to the decimal point,
  // to tell a value too large for a double from one too small (which is 0).
  long magnitude = 0;
  bool seen_significant = false;
  std::size_t digits = 0;
  while (i < end && IsDigit(text[i])) {
    if (text[i] != '0') seen_significant = true;
    if (seen_significant) ++magnitude;
    ++i;
    ++digits;
  }
  if (i < end && text[i] == '.') {
    ++i;
    while (i < end && IsDigit(text[i])) {
      if (text[i] != '0') seen_significant = true;
      if (!seen_significant) --magnitude;
      ++i;
      ++digits;
    }
  }
  if (digits == 0) return Parsed::NotANumber;

  long exponent = 0;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponent_negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    if (i == end || !IsDigit(text[i])) return Parsed::NotANumber;
    while (i < end && IsDigit(text[i])) {
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (i != end) return Parsed::NotANumber;

  double value = 0;
  const auto result = std::from_chars(text.data() + start, text.data() + end, value);
  if (result.ec == std::errc::result_out_of_range) {
    if (magnitude + exponent > 0) return Parsed::TooLarge;
    value = 0;  // too small to show: the nearest double is zero
  } else if (result.ec != std::errc() || result.ptr != text.data() + end) {
    return Parsed::NotANumber;
  }
  out = negative && value != 0 ? -value : value;  // "-0" reads as plain 0
  return Parsed::Ok;
}

}  // namespace

double ParseNumber(std::string_view text) {
  double value = 0;
  switch (ParseDecimal(text, value)) {
    case Parsed::Ok: return value;
    case Parsed::TooLarge: RaiseError(ErrorKind::Overflow);
    case Parsed::NotANumber: break;
  }
  RaiseError(ErrorKind::TypeMismatch);
}

bool IsNumeric(std::string_view text) {
  double value = 0;
  return ParseDecimal(text, value) == Parsed::Ok;
}

std::int16_t Add16(std::int32_t a, std::int32_t b) { return Narrow16(std::int64_t{a} + b); }
std::int16_t Sub16(std::int32_t a, std::int32_t b) { return Narrow16(std::int64_t{a} - b); }
std::int16_t Mul16(std::int32_t a, std::int32_t b) { return Narrow16(std::int64_t{a} * b); }

std::int32_t Add32(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) RaiseError(ErrorKind::Overflow);
  return Narrow32(r);
}

std::int32_t Sub32(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_sub_overflow(a, b, &r)) RaiseError(ErrorKind::Overflow);
  return Narrow32(r);
}

std::int32_t Mul32(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) RaiseError(ErrorKind::Overflow);
  return Narrow32(r);
}

// Division by zero is reported before any overflow, as the original did.
std::int32_t IntDiv(std::int64_t a, std::int64_t b) {
  if (b == 0) RaiseError(ErrorKind::DivisionByZero);
  if (a == INT64_MIN && b == -1) RaiseError(ErrorKind::Overflow);
  return Narrow32(a / b);
}

std::int32_t Mod(std::int64_t a, std::int64_t b) {
  if (b == 0) RaiseError(ErrorKind::DivisionByZero);
  if (b == -1) return 0;  // also keeps INT64_MIN % -1 from trapping
  return Narrow32(a % b);
}

double Divide(double a, double b) {
  // The original runtime called 0 / 0 an overflow, not a division by zero.
  if (b == 0) RaiseError(a == 0 ? ErrorKind::Overflow : ErrorKind::DivisionByZero);
  const double r = a / b;
  if (std::isinf(r)) RaiseError(ErrorKind::Overflow);
  return r;
}
