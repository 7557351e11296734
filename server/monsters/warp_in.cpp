// Spawning is not built yet: the call only leaves its name in the start-up trace.
#include "monsters/warp_in.h"

#include "core/log/stub_trace.h"

void modMonster_Player_Warp_In(std::int16_t, std::int16_t, std::int16_t) { Stub_Trace("modMonster_Player_Warp_In"); }
