#include "npcs/wildlife.h"

#include "core/log/stub_trace.h"

// Stand-ins until the wildlife issue: each only leaves its name in the trace.
void modMonster_Load_Sim() { Stub_Trace("modMonster_Load_Sim"); }
void modMonster_Save_Sim() { Stub_Trace("modMonster_Save_Sim"); }
// Stand-in until the wildlife issue: it only leaves its name in the trace.
void modMonster_Process_Sim(std::int16_t) { Stub_Trace("modMonster_Process_Sim"); }
