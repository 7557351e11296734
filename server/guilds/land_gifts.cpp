#include "guilds/land_gifts.h"

#include "core/log/stub_trace.h"

// Stand-ins until the land issue: each only leaves its name in the trace.
void modMisc_Land_Give(std::int16_t, const std::string&) { Stub_Trace("modMisc_Land_Give"); }
void modMisc_Land_Rights(std::int16_t, const std::string&) { Stub_Trace("modMisc_Land_Rights"); }
