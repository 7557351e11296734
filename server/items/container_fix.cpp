// The container repair is not built yet: it only leaves its name in the trace.
// Filled in with containers.
#include "items/container_fix.h"

#include "core/log/stub_trace.h"

void modItem_Fix_Containers(std::int16_t) { Stub_Trace("modItem_Fix_Containers"); }
