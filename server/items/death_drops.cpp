#include "items/death_drops.h"

#include "core/log/stub_trace.h"

void modItem_Force_Item_Drop(std::int16_t) { Stub_Trace("modItem_Force_Item_Drop"); }
void modItem_Player_Death_Drop(std::int16_t) { Stub_Trace("modItem_Player_Death_Drop"); }
