// Blasts around a cell: explosions (from shells, fast projectiles, items and
// traps), mortar shots that queue one, and meteorite falls.
#pragma once

#include <cstdint>

// strength is the damage at the centre; with spareNonPK set characters that
// are not PK take none. causerSlot and causerUUID name who caused it (0 none):
// the slot gets the texts, the UUID the conquest credits.
void modMisc_Explode(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t strength, std::int16_t spareNonPK,
                     std::int16_t causerSlot, std::int32_t causerUUID);
// Works out where the shell lands, shows it falling and queues its blast 4 s on.
// direction in degrees (0 towards growing x, 90 towards falling y); elevation
// 0 gives twice the power as range, 45 the power, 90 none.
void modMisc_Mortar(std::int16_t x, std::int16_t y, std::int16_t direction, std::int16_t elevation,
                    std::int16_t power, std::int16_t accuracy, std::int16_t strength, std::int16_t slot);
// A crater of radius size, a ring of fire, death to whoever stands there and
// monsters from the sky; item (0 none) is left at the centre.
void modMisc_Meteorite(std::int16_t x, std::int16_t y, std::int16_t size, std::int16_t item);
