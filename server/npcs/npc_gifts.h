// Items handed to monsters and NPCs.
#pragma once

#include <cstdint>

// Stand-in until the NPC gift logic is built: does nothing, so the giver
// keeps the item.
void modMonster_Give_Item(std::int16_t Giver, std::int32_t Slot, std::int32_t Quantity, std::int16_t Receiver);
