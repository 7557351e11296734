#include "guilds/land_flags.h"

#include "core/log/stub_trace.h"

// Stand-ins until the land claims, parcel flags and land lists issue: no parcel changes; each
// only leaves its name in the trace.
void modMisc_Land_No_Warp(std::int16_t) { Stub_Trace("modMisc_Land_No_Warp"); }
void modMisc_Land_CTF(std::int16_t) { Stub_Trace("modMisc_Land_CTF"); }
void modMisc_Land_Explode(std::int16_t) { Stub_Trace("modMisc_Land_Explode"); }
void modMisc_Land_No_PK(std::int16_t, const std::string&) { Stub_Trace("modMisc_Land_No_PK"); }
void modMisc_Land_Item_Decay(std::int16_t) { Stub_Trace("modMisc_Land_Item_Decay"); }
