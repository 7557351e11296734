// What the item pass does with the items a character wears: they degrade and
// lose their magic, jewels spend their power, refract and reflect charges are
// capped, and casting items act on their wearer.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// One worn item in the spot whose client codes are ShowCode and ClearCode.
void modItem_Process_Spot_Item(std::int16_t PlayerSlot, std::int32_t ShowCode, std::int32_t ClearCode,
                               ItemRecord& Item);
// The casting effect the worn item's Data3 names, with strength Data4.
void modItem_Process_Casting_Item(ItemRecord& Item, std::int16_t PlayerSlot);
