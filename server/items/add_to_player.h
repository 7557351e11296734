// Stand-in until inventory slots are built: the first empty slot, else the ground near the character.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// Copies item into the slot's inventory; the slot used (1..50), or -1 when it
// was placed on the ground near the character or lost. Warn and StackFirst
// are taken as the real service takes them.
std::int16_t modItem_Add_To_Player(std::int16_t Index, const ItemRecord& item, std::int16_t Warn,
                                   std::int16_t StackFirst);
