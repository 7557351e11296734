// What a death costs a character of what he carries: the items their
// definitions destroy or drop on any death, and the death penalty proper (one
// random item and half the gold, left near the body and marked as his).
#pragma once

#include <cstdint>

#include "items/item_record.h"

// Destroys the DELETEONDEATH items of the inventory and drops the DROPONDEATH
// ones (the wielded weapon included) around the body.
void modItem_Force_Item_Drop(std::int16_t slot);
// Drops the carried record item (inventory slot 1..50, or -1 for the weapon)
// on the first cell around the body that takes it. With no such cell the
// item stays carried and the log says so.
void modItem_Force_Item_Drop_Helper(std::int16_t slot, ItemRecord& item, std::int32_t inventorySlot);
// One random worn or carried item and half the gold, left at or near the
// body; a non-player character leaves a pile of new gold worth its level.
void modItem_Player_Death_Drop(std::int16_t slot);
