// The skills that let a being onto steep ground and into deep water.
#pragma once

#include <cstdint>

// -1 when the character climbs onto (x, y): the CLIMB skill trained, 5
// stamina spent and a roll of at least (elevation - low + 1) x 10, where low
// is the lowest climbable elevation. Tells him how it went.
std::int16_t modPlayer_Climb(std::int16_t slot, std::int16_t low, std::int16_t x, std::int16_t y);
// The swimming test of a being in water of this depth: a stroke costs stamina
// by the load carried, a failed one more, and with stamina spent a LIFE.
// 0 only when this call drowned the slot; -1 otherwise.
std::int16_t modPlayer_In_Water(std::int16_t slot, std::int16_t depth);
