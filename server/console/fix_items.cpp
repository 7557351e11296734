#include "console/fix_items.h"

#include "core/log/stub_trace.h"

// Stand-in until the console commands and map panel issue: it only leaves its name in the trace.
void FixItems() { Stub_Trace("FixItems"); }
