// Event scripts are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "scripts/event_scripts.h"

#include "core/log/stub_trace.h"

void modPlotEvent_Init() { Stub_Trace("modPlotEvent_Init"); }
void modPlotEvent_Process() { Stub_Trace("modPlotEvent_Process"); }
