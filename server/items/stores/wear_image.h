#pragma once

#include <cstdint>

// The look a character shows while wearing an item of this definition; 0 for
// no item or a definition without one.
std::uint8_t modItem_Wear_Image(std::int16_t itemID);
