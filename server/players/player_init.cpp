// Character tables are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "players/player_init.h"

#include "core/stub_trace.h"

void modPlayer_Init() { Stub_Trace("modPlayer_Init"); }
void modPlayer_Init_Skills() { Stub_Trace("modPlayer_Init_Skills"); }
