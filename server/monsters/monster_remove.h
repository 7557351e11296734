// A live monster leaves the world only here: its owner or leader is told, a
// death leaves the corpse, the treasure and the spawn point's drop, carried
// items fall, a trader's stock is saved, and slot and record are freed.
#pragma once

#include <cstdint>

// Removes monster index. death non-zero runs the death handling and loot;
// announce non-zero tells the clients in view that the slot left its cell. A
// free record is left alone.
void modMonster_Remove(std::int16_t index, std::int16_t death, std::int16_t announce);

// The loot of the definition's treasure lines at the monster's cell; owner
// above 0 becomes the owner of what drops.
void modMonster_Drop_Treasure(std::int16_t index, std::int32_t owner);
