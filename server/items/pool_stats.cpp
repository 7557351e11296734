// Stand-in until the pool statistics are built: only leaves its name in the start-up trace.
#include "items/pool_stats.h"

#include "core/log/stub_trace.h"

void modItem_Stats(std::int16_t) { Stub_Trace("modItem_Stats"); }
