// Whether a character may put an item into one of his equipment spots.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// True when item (of definition ItemID) may go into the spot EquipCode names
// for the character in player slot Index; a refusal tells him why unless the
// item simply does not belong there.
bool modItem_Arm_Check(std::int16_t Index, std::int16_t ItemID, std::uint8_t EquipCode, const ItemRecord& Item);
