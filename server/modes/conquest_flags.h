// The map side of a conquest minute: the contest at each flag, the warp
// stones from a team's base to the flags it holds, and the upkeep of the
// four base rooms.
#pragma once

#include <cstdint>

// One contest at the flag place (x, y) on the surface.
void modConquest_Flag_Check(std::int16_t x, std::int16_t y);
// Keeps the team's warp stones in step with the full-strength flags it holds.
void modConquest_Set_Warps(std::int16_t team);
// Keeps the four bases dug out and lit, and clears harmful items from them.
void modConquest_Clean_Base();
