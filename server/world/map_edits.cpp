#include "world/map_edits.h"

#include "core/log/stub_trace.h"

// Stand-in until the super administrators' interpreter issue: a trail leaves no stream yet; it only leaves its name in the trace.
void modWorld_Add_Stream(std::int16_t, std::int16_t, bool) { Stub_Trace("modWorld_Add_Stream"); }
