// The ore layer maker is not built yet: it leaves the layer as it is, as the
// maker does when no ore is defined, and its name in the trace. Filled in with
// mining.
#include "world/terrain/mining_map.h"

#include "core/log/stub_trace.h"

void modWorld_Make_Mining_Map() { Stub_Trace("modWorld_Make_Mining_Map"); }
