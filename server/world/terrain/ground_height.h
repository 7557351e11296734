// Raising and lowering the ground. Added ground rolls down to the lowest
// lower neighbour until it rests; removed ground is taken from the highest
// higher neighbour. A raise never goes past 200 nor starts at or above
// MAXELEVATION; a lower never goes below 0. step is in and out: when a limit
// cuts a step short, the caller's step holds what was still possible and the
// rest of the operation uses it. With update non-zero the tiles of the four
// cells that share a changed corner are recomputed.
#pragma once

#include <cstdint>

void Raise_Map(std::int16_t x, std::int16_t y, std::int16_t count, std::int16_t& step, std::int16_t update);
// With cascade 0 the operation ends where a higher neighbour would have to give the ground.
void Lower_Map(std::int16_t x, std::int16_t y, std::int16_t count, std::int16_t& step, std::int16_t update,
               std::int16_t cascade);

// The entries other subsystems call.
void modWorld_Raise(std::int16_t x, std::int16_t y, std::int16_t count, std::int16_t& step, std::int16_t update);
void modWorld_Lower(std::int16_t x, std::int16_t y, std::int16_t count, std::int16_t& step, std::int16_t update,
                    std::int16_t cascade);
