// The economy is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "items/economy.h"

#include "core/log/stub_trace.h"

void modItem_Load_Economy() { Stub_Trace("modItem_Load_Economy"); }
void modItem_Save_Economy() { Stub_Trace("modItem_Save_Economy"); }
void modItem_Process_Economy() { Stub_Trace("modItem_Process_Economy"); }
