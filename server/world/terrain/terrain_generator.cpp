// The terrain generator is not built yet: until it is, a new world is the flat
// map. Filled in with the terrain generator.
#include "world/terrain/terrain_generator.h"

#include "core/log/stub_trace.h"
#include "world/terrain/flat_map.h"

void Make_Map_5() {
  Stub_Trace("Make_Map_5");
  Make_Flat_Map();
}
