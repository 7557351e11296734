// The skill bonuses that worn and wielded items give (each item one bonus:
// Data1 names the skill, Data2 the size).
#pragma once

#include <cstdint>

// Recomputes every SkillEntry.ArmedBonus from the equipment, caps it at
// MAXITEMSKILLBONUS (50 more with perks) and sends each skill that changed.
void modPlayer_Calc_Armed_Bonus(std::int16_t slot);
