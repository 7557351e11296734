// A skill's worth: its base from the attributes, the points raised by use,
// the timed and worn bonuses, the penalties of drink and weight, weighted by
// vitae and held to the skill cap for characters without perks; and the
// random roll around it that every skill test compares with its difficulty.
#pragma once

#include <cstdint>

// Recomputes SkillEntry.Base of every trained skill from the effective
// attributes its definition names. Nothing for an untamed monster.
void modPlayer_Adjust_Skill(std::int16_t index);

// The effective value (10 for an untrained skill, 200 in an equalized zone);
// sets the entry's Status. 0 on an error.
std::int16_t modPlayer_Skill_Value(std::int16_t index, std::int16_t skill);

// One draw around the value, as wide as SKILLROLLTYPE and SKILLROLLALPHA
// make it; it may fall below 0 or above the cap. 0 on an error.
std::int16_t modPlayer_Skill_Roll(std::int16_t index, std::int16_t skill);
