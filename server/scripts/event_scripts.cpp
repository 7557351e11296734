#include "scripts/event_scripts.h"

#include "core/log/stub_trace.h"

// Stand-in until the script compiler issue: it only leaves its name in the trace.
void modPlotEvent_Init() { Stub_Trace("modPlotEvent_Init"); }
// Stand-in until the script interpreter issue: it only leaves its name in the trace.
void modPlotEvent_Process() { Stub_Trace("modPlotEvent_Process"); }
