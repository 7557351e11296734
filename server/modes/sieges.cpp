// The siege slots; they stay empty until sieges are built.
#include "modes/sieges.h"

#include "core/log/stub_trace.h"

CheckedTable<SiegeRecord> Sieges(0, 9);

// Stand-ins until the sieges issue: each only leaves its name in the trace.
void modWar_Stop(std::int16_t) { Stub_Trace("modWar_Stop"); }
void modWar_Process() { Stub_Trace("modWar_Process"); }
