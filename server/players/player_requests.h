// Stand-ins until the character's own rules are built. Looking does nothing;
// a step is the least a walk needs: the move check, the new place, and
// "refused" (1) when the check says no.
#pragma once

#include <cstdint>

void modPlayer_Look(std::int16_t index, std::int16_t target);
// One step in keypad direction 1..9 (y grows downwards); 0 when made.
std::int16_t modPlayer_Move_Player(std::int16_t slot, std::int16_t direction);
