// The wildlife simulation is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "npcs/wildlife.h"

#include "core/log/stub_trace.h"

void modMonster_Load_Sim() { Stub_Trace("modMonster_Load_Sim"); }
void modMonster_Save_Sim() { Stub_Trace("modMonster_Save_Sim"); }
void modMonster_Process_Export() { Stub_Trace("modMonster_Process_Export"); }
void modMonster_Process_Sim(std::int16_t) { Stub_Trace("modMonster_Process_Sim"); }
