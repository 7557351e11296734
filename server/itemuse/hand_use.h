// Using a map item with the bare hand, as a character would (doors open, levers turn).
#pragma once

#include <cstdint>

// The use's result, handed back to the client.
std::int32_t modItemUse_Hand_On_Map_Item(std::int16_t slot, std::int32_t item, std::int16_t a, std::int16_t b, std::int16_t c);
