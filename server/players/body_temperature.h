// How warm a character feels: the world's or the terrain's temperature,
// softened by clothes, height, caves, fires and cold spells, turned into a
// level from very cold (-2) to very hot (2) with its stamina cost.
#pragma once

#include <cstdint>

// Recomputes TempLevel and TempStaminaLoss and tells the player how he feels;
// Force sends the text even when the player ignores notices.
void modPlayer_Temp_Effect(std::int16_t Index, std::int16_t Force);
// modPlayer_Temp_Effect without Force for every character in the world.
void modPlayer_Temp_Effect_All();
