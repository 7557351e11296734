// Factions are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "modes/factions.h"

#include "core/stub_trace.h"

void modFaction_Init() { Stub_Trace("modFaction_Init"); }
void modFaction_Save() { Stub_Trace("modFaction_Save"); }
void modFaction_Process() { Stub_Trace("modFaction_Process"); }
