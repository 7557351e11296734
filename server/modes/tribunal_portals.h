// Portals bought under the tribunal rules; BUYPORTAL and SELLPORTAL are
// declared with the other tribunal commands.
#pragma once

#include <cstdint>

// Lists the portal item at (x, y, z), bought by owner, for the tribunal's
// approval; a portal that already has a live task gets no second.
void modTribunal_Add_Portal(std::int32_t item, std::int16_t x, std::int16_t y, std::int16_t z, std::int32_t owner);
