// The world state message is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "world/world_state_send.h"

#include "core/log/stub_trace.h"

void modWorld_Send_World_State(std::int16_t) { Stub_Trace("modWorld_Send_World_State"); }
