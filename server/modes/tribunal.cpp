// The tribunal is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "modes/tribunal.h"

#include "core/log/stub_trace.h"

void modTribunal_Init() { Stub_Trace("modTribunal_Init"); }
void modTribunal_Save() { Stub_Trace("modTribunal_Save"); }
