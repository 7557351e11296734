#pragma once

#include <cstdint>

// Recomputes the skill bonuses of the worn and wielded items.
void modPlayer_Calc_Armed_Bonus(std::int16_t slot);
