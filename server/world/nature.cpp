// Nature, volcanoes and lava are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "world/nature.h"

#include "core/log/stub_trace.h"

void modWorld_Process_Nature() { Stub_Trace("modWorld_Process_Nature"); }
