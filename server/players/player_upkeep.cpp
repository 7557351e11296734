// Character upkeep is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "players/player_upkeep.h"

#include "core/log/stub_trace.h"

void modPlayer_Process_Players() { Stub_Trace("modPlayer_Process_Players"); }
void modPlayer_Idle_Land_Check() { Stub_Trace("modPlayer_Idle_Land_Check"); }
