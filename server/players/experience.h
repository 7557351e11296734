// Experience and levels.
#pragma once

#include <cstdint>

// Total experience needed for the next level: L^4 + (L^3 + 20) x 50;
// 2,000,000,000 when it does not fit (logged).
std::int32_t modPlayer_Calc_Level_XP(std::int16_t level, std::int16_t slot);
// Adds experience to the character.
void modPlayer_Raise_Exp(std::int16_t slot, std::int32_t experience);
