// Items in a stopped server's item stores (item.dat and item.map), for tests
// that lay an item on the map before the server starts or count what it saved.
#pragma once

#include <cstdint>

#include "testkit/temp_folder.h"

struct ItemRecord;

// Lays a stack on (x, y) at ground level of the stored world of that map
// side; its pool slot.
std::int32_t Lay_Stored_Item(const TempFolder& folder, int side, std::int16_t itemID, int x, int y,
                             std::int32_t quantity);
// The same for a whole record (its data, trigger number, ...), laid at its
// own Xpos and Ypos.
std::int32_t Lay_Stored_Item(const TempFolder& folder, int side, const ItemRecord& item);
// The quantity of that item in the stored pool (on the map and in containers).
std::int64_t Stored_Pool_Quantity(const TempFolder& folder, std::int16_t itemID);
