// The world's temperature, recomputed every game hour.
#pragma once

#include <cstdint>

// WorldState.Temp from the month, the hour and the day's random swing (rolled
// in the first hour after midnight); at hour 24 the value is also kept as
// WorldState.DayTemp. Every character then feels the new temperature.
void modWorld_Calc_Temp();

// The parts of the temperature: the month's base and the hour's offset (0
// outside their ranges), and the day's swing for a draw of 0..99.
std::int16_t Month_Base_Temp(std::int16_t month);
std::int16_t Hour_Temp_Offset(std::int16_t hour);
std::int16_t Temp_Swing_For(std::int32_t roll);
