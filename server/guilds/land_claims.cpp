#include "guilds/land_claims.h"

#include "core/log/stub_trace.h"

// Stand-ins until the land issue: each only leaves its name in the trace.
void modMisc_Land_Claim(std::int16_t) { Stub_Trace("modMisc_Land_Claim"); }
void modMisc_Land_UnClaim(std::int16_t) { Stub_Trace("modMisc_Land_UnClaim"); }
void modMisc_Land_Area(std::int16_t) { Stub_Trace("modMisc_Land_Area"); }
