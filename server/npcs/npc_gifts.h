// Items handed to monsters and NPCs: special monsters go to their own
// handlers, quests of the definition take exact stacks and give rewards
// (an item, experience, karma, an inn room and its key, writing, speech),
// buyable NPCs take goods, and every other monster refuses.
#pragma once

#include <cstdint>

// The giver hands Quantity of its pack slot Slot to the creature Receiver.
// Quests work with the whole stack; only the tame, export and trade handlers
// are told the quantity.
void modMonster_Give_Item(std::int16_t Giver, std::int32_t Slot, std::int32_t Quantity, std::int16_t Receiver);
