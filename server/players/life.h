// Taking life from a character or a monster.
#pragma once

#include <cstdint>

// Takes amount of LIFE from the slot; killer is the Player slot that dealt it
// (0 for none).
void modPlayer_Reduce_Life(std::int16_t slot, std::int16_t amount, std::int16_t killer, std::int16_t flag);
