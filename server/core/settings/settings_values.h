// The value forms of "world.ini": how the text after a key becomes what the key holds.
// A value that does not convert raises Type mismatch, one out of range Overflow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Decimal numbers, blanks before them allowed; fractions round half to even.
std::int16_t Settings_Int16(std::string_view value);
std::int32_t Settings_Int32(std::string_view value);
float Settings_Real(std::string_view value);
// "TRUE", "FALSE" or a number (0 false): -1 or 0.
std::int16_t Settings_Truth(std::string_view value);

// Field n (from 1) of a value split at ","; empty fields do not count, a missing one is "".
std::string Settings_Field(const std::string& value, int n);
std::int16_t Settings_Field_Int16(const std::string& value, int n);
std::int32_t Settings_Field_Int32(const std::string& value, int n);
