// Moving an item that lies on the map to another cell of its own level.
#pragma once

#include <cstdint>

// -1 when item index now lies on (x, y). An occupied cell refuses unless
// replace is set and its item may be destroyed, which it then is.
std::int16_t modItem_Move_Item(std::int32_t index, std::int16_t x, std::int16_t y, std::int16_t replace);
