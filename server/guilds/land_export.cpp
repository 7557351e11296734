// The owner list is not built yet (it needs the land commands): it only leaves
// its name in the trace. Filled in with land and guilds.
#include "guilds/land_export.h"

#include "core/log/stub_trace.h"

void modMisc_Export_Land_Owners() { Stub_Trace("modMisc_Export_Land_Owners"); }
