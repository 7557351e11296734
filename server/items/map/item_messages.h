// The item location message: what clients are told when an item lying on
// the map appears, changes or goes, and what one character holds in a slot.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// Sends the connection of PlayerSlot the item record for its place Spot
// (an inventory slot or equipment spot code) under Index; BlankItem empties
// the place. Nothing for a monster's slot.
void modItem_Send_Item(std::int16_t PlayerSlot, ItemRecord& Item, std::int32_t Spot, std::int32_t Index);

// Shows map item Index at (X, Y, Z) to every character in the world who may
// see it and has the cell in view. The Mover (a Player slot, or -1) has just
// stepped: for him the cell counts from the window around his last place.
void modItem_Announce_Item(std::int32_t Index, std::int16_t X, std::int16_t Y, std::int16_t Z, std::int16_t Mover,
                           std::int16_t NoDisplay);

// Tells every character in the world who has (X, Y, Z) in view that item
// Index is gone from it, whether or not he was shown it.
void modItem_Update_Item(std::int32_t Index, std::int16_t X, std::int16_t Y, std::int16_t Z, std::int16_t NoDisplay);
