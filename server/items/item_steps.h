// The per-item steps of the item pass that belong to self-moving, proximity,
// warming and monster-spawning items.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// Hatching: true when a monster came out (the item then lost one of its stack).
bool modItem_Process_SpawnMonster(ItemRecord& item);
// True when the item (on the map or carried) took its proximity form; the
// caller shows the change.
bool modItem_Process_Proximity(ItemRecord& item);
void modItem_Process_Warmth_Radius(std::int32_t Index);
// Points the item's MoveType toward its goal, or stops it on the goal.
void modItem_Process_Goto(std::int32_t Index);
// One step in the item's direction; true when it moved.
bool modItem_Process_MoveType(std::int32_t Index);
void modItem_Process_MoveType_Change_Direction(std::int32_t Index);
