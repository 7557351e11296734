// Taking the item of one map cell out of the world.
#pragma once

#include <cstdint>

// Deletes the item lying on (x, y, level), if any, and tells those who see
// the cell that it is gone.
void modItem_Delete_From_Map(std::int16_t x, std::int16_t y, std::int16_t level);
