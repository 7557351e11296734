// Stand-ins until map items land: nothing is sent.
#include "items/item_updates.h"

void modItem_Update_Item(std::int32_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

void modItem_Announce_Item(std::int32_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
