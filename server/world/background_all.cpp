// Background tiles are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "world/background_all.h"

#include "core/stub_trace.h"

void modWorld_Update_All_Background() { Stub_Trace("modWorld_Update_All_Background"); }
