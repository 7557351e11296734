#pragma once
#include <cstdint>
#include <vector>
// Player slots of the characters of every connection in the world (state 6), in slot order.
std::vector<std::int16_t> In_World_Player_Slots();
