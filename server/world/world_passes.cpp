// Stand-ins until the air, rain, wind and ground-water passes land: each only leaves its name in the trace.
#include "world/world_passes.h"

#include "core/log/stub_trace.h"

void modWorld_Process_Rain() { Stub_Trace("modWorld_Process_Rain"); }
void modWorld_Process_Air() { Stub_Trace("modWorld_Process_Air"); }
void modWorld_Process_Wind() { Stub_Trace("modWorld_Process_Wind"); }
void modWorld_Process_Ground_Water(std::int16_t) { Stub_Trace("modWorld_Process_Ground_Water"); }
