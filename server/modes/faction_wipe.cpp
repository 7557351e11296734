#include "modes/faction_wipe.h"

#include "core/log/stub_trace.h"

// Stand-in until the factions issue: no faction changes; it only leaves its name in the trace.
void modFaction_Wipe(std::int16_t) { Stub_Trace("modFaction_Wipe"); }
