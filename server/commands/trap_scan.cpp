#include "commands/trap_scan.h"

#include "core/log/stub_trace.h"

void modMisc_Trap_Scan(std::int16_t) { Stub_Trace("modMisc_Trap_Scan"); }
