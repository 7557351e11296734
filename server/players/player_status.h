// A character's own status message (LIFE, STAMINA, MANA, experience, level,
// vitae, poison) and the whole percentages others are shown of a being.
#pragma once

#include <cstdint>

// Sends clsPktPlayerStats to the slot's connection; nothing for a monster
// slot or a slot without a connection.
void modPlayer_Send_Stats(std::int16_t index);

// LIFE, STAMINA and MANA as whole percentages of their maxima: 0 when the
// value is 0 or less, at least 1 otherwise, no upper cap; 0 on an error.
std::int16_t modPLayer_Life_Percent(std::int16_t index);
std::int16_t modPLayer_Stamina_Percent(std::int16_t index);
std::int16_t modPLayer_Mana_Percent(std::int16_t index);
