#pragma once
#include <cstdint>
// A blast at a place: damage, terrain and effects around it.
void modMisc_Explode(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t strength, std::int16_t pk,
                     std::int16_t causerSlot, std::int32_t causerUUID);
// A meteorite falling on (x, y): a crater of that size, and the item placed when one is given.
void modMisc_Meteorite(std::int16_t x, std::int16_t y, std::int16_t size, std::int16_t item);
