// What follows from the items a character carries: the condition an item is
// shown with in trade windows, and the client told that every place of the
// pack and the body is empty. The light, the jewelry test and the carry image
// are declared with the other carried-item services (items/carried_items.h);
// the answer to the check-item request with the item requests.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// The condition 0..100 of jewelry, weapons, armour, shields and wands; 0 for
// any other item. A weapon record without a durability gets its definition's.
std::uint8_t modItem_Get_Quality(ItemRecord& item);

// Sends the 50 pack slots and the 12 equipment spots (not the spares) as
// emptied, in the client's order.
void modItem_Send_Remove_All(std::int16_t slot);
