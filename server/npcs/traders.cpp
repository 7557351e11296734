// Inns are not built yet: the daily inn upkeep only leaves its name in the
// start-up trace; filled in with the inns.
#include "npcs/traders.h"

#include "core/log/stub_trace.h"

// Stand-in until the bought traders and mules issue: it only leaves its name in the trace.
void modMonster_Process_Inn() { Stub_Trace("modMonster_Process_Inn"); }
