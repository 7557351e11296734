// World items are not built yet: fast processing does nothing. Filled in with
// the item processing.
#include "items/item_processing.h"

#include "core/log/stub_trace.h"

void modItem_Process_Fast(std::int32_t) {}
void modItem_Process_Items() { Stub_Trace("modItem_Process_Items"); }  // stand-in until item processing lands
