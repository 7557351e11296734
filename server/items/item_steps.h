// The per-item steps of the item pass that belong to self-moving, proximity,
// warming and monster-spawning items.
#pragma once

#include <cstdint>

#include "items/item_record.h"

bool modItem_Process_SpawnMonster(ItemRecord& item);
bool modItem_Process_Proximity(ItemRecord& item);
void modItem_Process_Warmth_Radius(std::int32_t Index);
void modItem_Process_Goto(std::int32_t Index);
bool modItem_Process_MoveType(std::int32_t Index);
