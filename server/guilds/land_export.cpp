#include "guilds/land_export.h"

#include "core/log/stub_trace.h"

// Stand-in until the land issue: it only leaves its name in the trace.
void modMisc_Export_Land_Owners() { Stub_Trace("modMisc_Export_Land_Owners"); }
