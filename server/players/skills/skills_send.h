#pragma once

#include <cstdint>

// One clsPktSkill per trained skill 0..50, the first with ClearList set;
// nothing for a character without trained skills or a monster.
void modPlayer_Send_Skills(std::int16_t slot);
// The one skill, trained or not, with ClearList off.
void modPlayer_Send_Skill(std::int16_t slot, std::int16_t skill);
