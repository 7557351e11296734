// Path finding is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "monsters/path_finding.h"

#include "core/log/stub_trace.h"

void modPath_Init() { Stub_Trace("modPath_Init"); }
