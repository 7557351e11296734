// The account index is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "accounts/client_index.h"

#include "core/stub_trace.h"

void modMisc_Init_ClientList(std::int16_t) { Stub_Trace("modMisc_Init_ClientList"); }
