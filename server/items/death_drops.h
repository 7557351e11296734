// Stand-ins until carried items are built: what a death does to the items a
// being carries. Each does nothing yet.
#pragma once

#include <cstdint>

// Drops or destroys the carried items that must always go on a death.
void modItem_Force_Item_Drop(std::int16_t slot);
// Keeps, drops around the body or destroys each carried item after a death.
void modItem_Player_Death_Drop(std::int16_t slot);
