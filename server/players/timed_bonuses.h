// Timed changes of attributes and skills: each is an amount and the number of
// upkeep passes it still lasts. The upkeep counts them down every other pass;
// death, resurrection and entering the world end them all at once.
#pragma once

#include <cstdint>

void modPLayer_Process_Attribute_Bonus(std::int16_t Index);
void modPlayer_Process_Skill_Bonus(std::int16_t Index);
// Ends every timed effect without a text and recomputes the skill bases; the
// client is not sent the new values here.
void modPlayer_Clear_Bonuses(std::int16_t Index);
