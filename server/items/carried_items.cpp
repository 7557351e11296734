// Sending the whole pack is not built yet: it leaves its name in the start-up
// trace; filled in with its subsystem.
#include "items/carried_items.h"

#include "core/log/stub_trace.h"

void modItem_Send_Inventory(std::int16_t) { Stub_Trace("modItem_Send_Inventory"); }
