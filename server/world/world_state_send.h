#pragma once

#include <cstdint>

// The world-state message (map size, game date and time, temperature,
// darkness) and at night the looping cricket sound: to the slot's connection,
// or with -99 to every connection in the world.
void modWorld_Send_World_State(std::int16_t slot);
