// Using a map item with the bare hand, as a character would (doors open, levers turn).
#pragma once

#include <cstdint>

// The use's result, handed back to the client: 2 when it ended before the
// staged use, 1 when handed to a vendor, apartment renter or secret door.
// The request's UseID is not looked at: the bare hand on this item chooses.
std::int32_t modItemUse_Hand_On_Map_Item(std::int16_t slot, std::int32_t item, std::int16_t useID, std::int16_t data1,
                                         std::int16_t data2);
