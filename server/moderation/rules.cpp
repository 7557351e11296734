// In-game rules are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "moderation/rules.h"

#include "core/log/stub_trace.h"

void modRule_Init() { Stub_Trace("modRule_Init"); }
void modRule_Save() { Stub_Trace("modRule_Save"); }
