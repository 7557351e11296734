// The Fix Items pass is not built yet: it only leaves its name in the trace.
// Filled in with the console.
#include "console/fix_items.h"

#include "core/log/stub_trace.h"

void FixItems() { Stub_Trace("FixItems"); }
