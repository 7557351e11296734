// Traders and inns are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "npcs/traders.h"

#include "core/log/stub_trace.h"

void modMonster_Save_All_Traders() { Stub_Trace("modMonster_Save_All_Traders"); }
void modMonster_Process_Traders() { Stub_Trace("modMonster_Process_Traders"); }
void modMonster_Process_Inn() { Stub_Trace("modMonster_Process_Inn"); }
void modMonster_Load_Trader(std::int16_t) { Stub_Trace("modMonster_Load_Trader"); }
void modMonster_Save_Trader(std::int16_t) { Stub_Trace("modMonster_Save_Trader"); }
