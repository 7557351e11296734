// Stand-ins until skill rolls, skill training and vitae are built: the roll is
// the value plus one draw of 100 around it, and the experience goes nowhere.
#pragma once

#include <cstdint>

// One random roll around the skill's value: the caller compares it with a difficulty.
std::int16_t modPlayer_Skill_Roll(std::int16_t index, std::int16_t skill);
// Skill experience from a use of the skill; skipVitae nonzero leaves vitae alone.
void modPlayer_Raise_Skill_Exp(std::int16_t index, std::int16_t skill, std::int16_t xp, std::int16_t skipVitae);
// Sets the experience still needed to win vitae back when none is pending.
void modPlayer_Calc_Vitae(std::int16_t index);
