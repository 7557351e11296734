#include "npcs/traders.h"

#include "core/log/stub_trace.h"

// Stand-ins until the NPC trading issue: each only leaves its name in the trace.
void modMonster_Save_All_Traders() { Stub_Trace("modMonster_Save_All_Traders"); }
void modMonster_Process_Traders() { Stub_Trace("modMonster_Process_Traders"); }
// Stand-in until the bought traders and mules issue: it only leaves its name in the trace.
void modMonster_Process_Inn() { Stub_Trace("modMonster_Process_Inn"); }
// Stand-ins until the NPC trading issue: each only leaves its name in the trace.
void modMonster_Load_Trader(std::int16_t) { Stub_Trace("modMonster_Load_Trader"); }
void modMonster_Save_Trader(std::int16_t) { Stub_Trace("modMonster_Save_Trader"); }
