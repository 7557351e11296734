#include "modes/conquest_game.h"

#include "core/log/stub_trace.h"

// Stand-ins until the conquest issue: each only leaves its name in the trace.
void modConquest_Init() { Stub_Trace("modConquest_Init"); }
void modConquest_Process() { Stub_Trace("modConquest_Process"); }
