// Vitae: the factor on every skill value that deaths lower and earned
// experience buys back, 0.011 a step, each step priced by the level.
#pragma once

#include <cstdint>

// Counts the experience towards the step under way; when it is paid, one
// step is taken (or vitae is whole again) and the skills and status re-sent.
void modPlayer_Vitae(std::int16_t index, std::int32_t xp);

// Prices the next step when none is under way.
void modPlayer_Calc_Vitae(std::int16_t index);
