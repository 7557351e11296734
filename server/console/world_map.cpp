#include "console/world_map.h"

#include "core/log/stub_trace.h"

// Stand-in until the console commands and map panel issue: it only leaves its name in the trace.
void picWorldMap_Paint() { Stub_Trace("picWorldMap_Paint"); }
