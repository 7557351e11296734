#include "guilds/land_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the land issue: each only leaves its name in the trace.
void modMisc_Land_Claim(std::int16_t) { Stub_Trace("modMisc_Land_Claim"); }
void modMisc_Land_Area(std::int16_t) { Stub_Trace("modMisc_Land_Area"); }
void modMisc_Land_UnClaim(std::int16_t) { Stub_Trace("modMisc_Land_UnClaim"); }
void modMisc_Land_Give(std::int16_t, const std::string&) { Stub_Trace("modMisc_Land_Give"); }
void modMisc_Land_Owner(std::int16_t) { Stub_Trace("modMisc_Land_Owner"); }
void modMisc_Land_Rights(std::int16_t, const std::string&) { Stub_Trace("modMisc_Land_Rights"); }
