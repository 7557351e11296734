// What an item's definition adds to an armour level against one damage type.
#pragma once

#include <cstdint>

// CUTAL, BASHAL, THRUSTAL, FIREAL, COLDAL or ELECTRICAL for types 1 to 6,
// the lower of CUTAL and THRUSTAL for CUT/THRUST (7), 0 for every other type.
std::int16_t modItem_Type_Armor_Level(std::int16_t itemID, std::int16_t damageType);
