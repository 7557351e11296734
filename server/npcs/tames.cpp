// Tames are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "npcs/tames.h"

#include "core/stub_trace.h"

void modTame_Init() { Stub_Trace("modTame_Init"); }
void modTame_Save() { Stub_Trace("modTame_Save"); }
void modTame_Spend_Exp() { Stub_Trace("modTame_Spend_Exp"); }
