// Appeals are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "moderation/appeals.h"

#include "core/log/stub_trace.h"

void modAppeal_Init() { Stub_Trace("modAppeal_Init"); }
void modAppeal_Save() { Stub_Trace("modAppeal_Save"); }
void modAppeal_Process() { Stub_Trace("modAppeal_Process"); }
