// Mining is not built yet: the ore layer maker leaves the layer as it is, as
// the maker does when no ore is defined, and its name in the trace; no cell
// yields ore. Filled in with mining.
#include "world/terrain/mining_map.h"

#include "core/log/stub_trace.h"

void modWorld_Make_Mining_Map() { Stub_Trace("modWorld_Make_Mining_Map"); }

std::int16_t modWorld_Get_Mining_Map_Ore(std::int16_t, std::int16_t) { return 0; }
