// What the item lying on a cell means for those who cross or look across it,
// and for the grass under it.
#pragma once

#include <cstdint>

// -1 when the item on the cell (or no item) lets the line of sight through:
// an item marked so (Data2 -1), a definition with OPENSIGHTLINE or one that
// does not block movement. Always -1 for a viewer slot whose Admin is set;
// viewer -1 for nobody.
std::int16_t modItem_Open_Sight(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t viewer);
// -1 when the item on the cell is a profile-bonus item.
std::int16_t modItem_Profile_Bonus(std::int16_t x, std::int16_t y, std::int16_t level);
// -1 when the item on the cell stops this mover (a Player slot, or -1 for
// nobody in particular). Administrators, deities and flying monsters pass
// everything; characters pass items marked not to block players.
std::int16_t modItem_Block(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t mover);
// -1 when grass may grow on the cell: anything but a wall that forbids it.
std::int16_t modItem_AllowSurfaceGrowth(std::int16_t x, std::int16_t y, std::int16_t level);
