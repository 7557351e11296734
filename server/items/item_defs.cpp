// Item definitions are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "items/item_defs.h"

#include "core/stub_trace.h"

void modItem_Init(std::int16_t) { Stub_Trace("modItem_Init"); }
