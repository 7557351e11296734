// Plant growth is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "items/plants.h"

#include "core/log/stub_trace.h"

void modItem_Process_Plants() { Stub_Trace("modItem_Process_Plants"); }
