// Item-use definitions are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "itemuse/itemuse_defs.h"

#include "core/log/stub_trace.h"

CheckedTable<ItemUseDef> ItemUseDefs(0);

void modItemUse_Init() { Stub_Trace("modItemUse_Init"); }
