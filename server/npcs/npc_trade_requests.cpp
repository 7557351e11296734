#include "npcs/npc_trade_requests.h"

#include "core/log/stub_trace.h"

// Stand-ins until the NPC trading issue: each only leaves its name in the trace.
void modMonster_Trade(std::int16_t, const clsPktTrade&) { Stub_Trace("modMonster_Trade"); }

void modMonster_Start_Trade(std::int16_t, std::int16_t) { Stub_Trace("modMonster_Start_Trade"); }
