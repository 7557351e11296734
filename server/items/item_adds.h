// Adding to a character's rune bag.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// Adds the rune item's quantity to the bag entry of its kind, up to 200;
// what does not fit is not kept, and a full entry is refused with a text.
// With flag the bag is sent. Built with the rune bag (items/carried/rune_bag.cpp).
void modItem_Add_To_RuneBag(std::int16_t slot, const ItemRecord& item, bool flag);
