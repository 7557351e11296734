// Telling the players who see a cell that its item changed.
#pragma once

#include <cstdint>

// The item went away from (x, y, level) or changed there: viewers of the cell
// drop it (noDisplay: without drawing it gone).
void modItem_Update_Item(std::int32_t index, std::int16_t x, std::int16_t y, std::int16_t level,
                         std::int16_t noDisplay);
// Shows the item at (x, y, level) to those who see the cell; viewer -1 for
// everybody, noDisplay as above.
void modItem_Announce_Item(std::int32_t index, std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t viewer,
                           std::int16_t noDisplay);
