#include "commands/up_down.h"

#include "core/log/stub_trace.h"

// Stand-in until the player command table issue: nobody climbs yet; it only leaves its name in the trace.
void modMisc_Up_Down_Command(int, int) { Stub_Trace("modMisc_Up_Down_Command"); }
