// A character's own tally of kills and deaths, as he asks for it.
#pragma once

#include <cstdint>

// "You have killed N monsters and M players."
void modMisc_Send_Player_Kills(std::int16_t index);
// "You have died N times and M have been by players."
void modMisc_Send_Player_Deaths(std::int16_t index);
