// Adding to a character's rune bag, and the stand-in for item spawn points
// until they are built (the least the administrators' item tools ask of it).
#pragma once

#include <cstdint>
#include <string>

#include "items/item_record.h"

// Adds the rune item's quantity to the bag entry of its kind, up to 200;
// what does not fit is not kept, and a full entry is refused with a text.
// With flag the bag is sent. Built with the rune bag (items/carried/rune_bag.cpp).
void modItem_Add_To_RuneBag(std::int16_t slot, const ItemRecord& item, bool flag);
// Fills the lowest free ItemSpawns record (the table grows by 20 when full),
// approved, and with place now puts its first item on the cell; its index.
std::int32_t modItem_Add_Item_Spawn(std::int16_t itemId, std::int16_t x, std::int16_t y, std::int16_t level,
                                    float timeout, std::int16_t data1, std::int16_t data2, std::int16_t data3,
                                    std::int16_t data4, std::int32_t data5, const std::string& owner,
                                    std::int16_t usesLeft, bool treasure, std::int32_t quantity, bool placeNow);
