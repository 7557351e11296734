// Items handed to monsters and NPCs.
#pragma once

#include <cstdint>

// The giver hands Quantity of its pack slot Slot to the creature Receiver.
void modMonster_Give_Item(std::int16_t Giver, std::int32_t Slot, std::int32_t Quantity, std::int16_t Receiver);
