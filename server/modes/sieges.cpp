// Sieges are not built yet: the slots stay empty and stopping one only leaves
// its name in the start-up trace; filled in with the game modes.
#include "modes/sieges.h"

#include "core/log/stub_trace.h"

CheckedTable<SiegeRecord> Sieges(0, 9);

void modWar_Stop(std::int16_t) { Stub_Trace("modWar_Stop"); }
void modWar_Process() { Stub_Trace("modWar_Process"); }
