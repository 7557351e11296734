#include "commands/info/stat_check.h"

#include "core/log/stub_trace.h"

// Stand-in until the player information issue: it only leaves its name in the trace.
void modMisc_Send_Stat_Check(std::int16_t, std::int16_t) { Stub_Trace("modMisc_Send_Stat_Check"); }
