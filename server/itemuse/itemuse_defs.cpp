#include "itemuse/itemuse_defs.h"

#include "core/log/stub_trace.h"

CheckedTable<ItemUseDef> ItemUseDefs(0);

// Stand-in until the itemuse.ini and staged-use frame issue: itemuse.ini is not read; it only leaves its name in the trace.
void modItemUse_Init() { Stub_Trace("modItemUse_Init"); }
