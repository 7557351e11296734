#include "commands/trap_scan.h"

#include "core/log/stub_trace.h"

// Stand-in until the player command table issue: a search finds nothing and says nothing; it only leaves its name in the trace.
void modMisc_Trap_Scan(std::int16_t) { Stub_Trace("modMisc_Trap_Scan"); }
