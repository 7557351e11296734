// Linking pool items into map cells, moving them between cells and taking
// them off the map. Nothing here tells clients; the callers do.
#pragma once

#include <cstdint>

// -1 when Index now lies on (X, Y, Z); an occupied cell refuses. Callers pass
// an item in use that lies in no cell.
std::int16_t modItem_Add_Item(std::int32_t Index, std::int16_t X, std::int16_t Y, std::int16_t Z);

// -1 when item Index now lies on (X, Y) of its own level. An occupied cell
// refuses unless Replace is set and its item may be destroyed, which it then
// is. The old cell is cleared only while it still holds this item.
std::int16_t modItem_Move_Item(std::int32_t Index, std::int16_t X, std::int16_t Y, std::int16_t Replace);

// Takes Qty off the stack Index. A part comes back as a new item off the map
// (its index); the whole stack (Qty 0 or less, or more than the stack, which
// is written back into Qty) leaves the map itself and the result is 0: the
// caller now holds Index.
std::int32_t modItem_Remove_From_Map(std::int32_t Index, std::int32_t& Qty);
