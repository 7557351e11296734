// Stub until the map items land: no cell holds an item yet, so sight passes and no cell gives a profile bonus.
#include "items/item_cell_tests.h"

std::int16_t modItem_Open_Sight(std::int16_t, std::int16_t, std::int16_t, std::int16_t) { return -1; }

std::int16_t modItem_Profile_Bonus(std::int16_t, std::int16_t, std::int16_t) { return 0; }
