// A map item catching fire: by its definition's chance it turns into the
// fire item and the ground under it burns bare.
#pragma once

#include <cstdint>

// True when map item Index caught fire and was replaced; fire items and item
// number 326 never catch. With no fire definition the item still burns away
// and nothing takes its place.
bool modItem_Set_Fire(std::int32_t Index);
