// World creation is not built yet: it only keeps the operator's seed and
// leaves its name in the trace. Filled in with the world stores.
#include "world/world_create.h"

#include "core/stub_trace.h"

namespace {
std::optional<std::int32_t> g_seed;
}

void Set_Creation_Seed(std::optional<std::int32_t> seed) { g_seed = seed; }
std::optional<std::int32_t> Creation_Seed() { return g_seed; }

void modWorld_Create_World(std::int16_t) { Stub_Trace("modWorld_Create_World"); }
