// The world map view is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "console/world_map.h"

#include "core/log/stub_trace.h"

void picWorldMap_Paint() { Stub_Trace("picWorldMap_Paint"); }
