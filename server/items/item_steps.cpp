// Stand-ins until self-moving, proximity, warming and monster-spawning items are built: nothing changes.
#include "items/item_steps.h"

bool modItem_Process_SpawnMonster(ItemRecord&) { return false; }
bool modItem_Process_Proximity(ItemRecord&) { return false; }
void modItem_Process_Warmth_Radius(std::int32_t) {}
void modItem_Process_Goto(std::int32_t) {}
bool modItem_Process_MoveType(std::int32_t) { return false; }
