// Numbers in texts the way the game writes them: the shortest decimal form
// that keeps the value's precision, with no trailing zeros and no decimal
// point for a whole number (1, 0.95, 12.5), and the exponent form past the
// digits the type holds (1E+15, 1.5E-05).
#pragma once

#include <string>

// A 32-bit float: at most 7 significant digits.
std::string Number_Text(float value);
// A double: at most 15 significant digits.
std::string Number_Text(double value);
