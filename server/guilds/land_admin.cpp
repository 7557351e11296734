#include "guilds/land_admin.h"

#include "core/log/stub_trace.h"

// Stand-ins until the land claims, parcel flags and land lists issue: no parcel changes; each
// only leaves its name in the trace.
void modMisc_Land_Plot_Claim(std::int16_t, const std::string&) { Stub_Trace("modMisc_Land_Plot_Claim"); }
void modMisc_Land_Plus_Claim(std::int16_t, const std::string&) { Stub_Trace("modMisc_Land_Plus_Claim"); }
void modMisc_Land_Plot_UnClaim(std::int16_t, const std::string&) { Stub_Trace("modMisc_Land_Plot_UnClaim"); }
void modMisc_Free_Players_Land(std::int16_t, const std::string&) { Stub_Trace("modMisc_Free_Players_Land"); }
void modMisc_Extra_Land(std::int16_t, const std::string&) { Stub_Trace("modMisc_Extra_Land"); }
