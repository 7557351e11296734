// The month names of the world's calendar, which the DOB answer uses.
#pragma once

#include <cstdint>
#include <string>

// "January" .. "December" for 1..12, "Unknown" for any other number.
std::string modMisc_Month(std::int16_t month);
