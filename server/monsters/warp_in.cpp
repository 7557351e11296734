#include "monsters/warp_in.h"

#include "core/log/stub_trace.h"

// Stand-in until the monster item actions and definition look-ups issue: it only leaves its name in the trace.
void modMonster_Player_Warp_In(std::int16_t, std::int16_t, std::int16_t) { Stub_Trace("modMonster_Player_Warp_In"); }
