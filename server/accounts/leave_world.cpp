// Leaving the world is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "accounts/leave_world.h"

#include "core/log/stub_trace.h"

void modPlayer_Remove_Player(std::int16_t) { Stub_Trace("modPlayer_Remove_Player"); }
