#include "modes/faction_color.h"

#include "core/log/stub_trace.h"

// Stand-in until the faction store issue: only leaves its name in the trace.
void modFaction_Set_Color(std::int16_t&) { Stub_Trace("modFaction_Set_Color"); }
