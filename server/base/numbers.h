// Rounding and checked numbers. Conversions round half to even, as the stores
// and settings always did, and raise Overflow when the value does not fit;
// arithmetic on the fixed widths raises Overflow or Division by zero.
#pragma once

#include <cstdint>
#include <string_view>

// Rounds to the nearest whole number, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0).
double RoundHalfEven(double value);

// Checked conversions: round half to even, then raise Overflow outside the target's range.
std::uint8_t CByte(double value);
std::int16_t CInt16(double value);
// A narrowing the caller has already bounded (a cell coordinate inside the map, say):
// no check, no rounding.
inline std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }
std::int32_t CInt32(double value);
float CSingle(double value);  // Overflow beyond the float range

// Parses a decimal number as the settings and commands read it (leading and trailing
// blanks allowed, optional sign, fraction and exponent); raises Type mismatch on anything else
// and Overflow beyond a double. Blanks are spaces and tabs.
double ParseNumber(std::string_view text);
// True when ParseNumber would succeed.
bool IsNumeric(std::string_view text);

// 16- and 32-bit arithmetic that raises Overflow instead of wrapping.
std::int16_t Add16(std::int32_t a, std::int32_t b);
std::int16_t Sub16(std::int32_t a, std::int32_t b);
std::int16_t Mul16(std::int32_t a, std::int32_t b);
std::int32_t Add32(std::int64_t a, std::int64_t b);
std::int32_t Sub32(std::int64_t a, std::int64_t b);
std::int32_t Mul32(std::int64_t a, std::int64_t b);
// Integer division (truncating) and remainder; Division by zero when b is 0, Overflow when
// the result does not fit 32 bits (INT32_MIN / -1).
std::int32_t IntDiv(std::int64_t a, std::int64_t b);
std::int32_t Mod(std::int64_t a, std::int64_t b);
// Floating division; Division by zero when b is 0 (Overflow for 0 / 0, and for a result beyond a double).
double Divide(double a, double b);
