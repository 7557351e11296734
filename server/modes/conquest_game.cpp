// Conquest is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "modes/conquest_game.h"

#include "core/log/stub_trace.h"

void modConquest_Init() { Stub_Trace("modConquest_Init"); }
void modConquest_Process() { Stub_Trace("modConquest_Process"); }
