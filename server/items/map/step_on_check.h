// Stand-in until cave entrances with level ranges are built: every item lets
// a being step onto its cell.
#pragma once

#include <cstdint>

// False when the item on the cell refuses the slot (told why); true otherwise.
bool modItem_Check_Item_Step_On(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level);
