// World items are not built yet: fast processing does nothing. Filled in with
// the item processing.
#include "items/item_processing.h"

void modItem_Process_Fast(std::int32_t) {}
