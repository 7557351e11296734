// Background tiles of the whole map at once.
#pragma once

#include <cstdint>

// Recomputes the tile of every cell on both levels, as Update_Background_Map
// does cell by cell (x outer, then y, level 0 before 1), without sending.
void Update_Every_Background_Tile();
// Recomputes every tile and resends the players' views.
void modWorld_Update_All_Background();
