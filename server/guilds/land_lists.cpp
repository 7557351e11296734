#include "guilds/land_lists.h"

#include "core/log/stub_trace.h"

// Stand-in until the land issue: it only leaves its name in the trace.
void modMisc_Land_Owner(std::int16_t) { Stub_Trace("modMisc_Land_Owner"); }
