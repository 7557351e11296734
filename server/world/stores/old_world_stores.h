// Before a new world replaces one of another map size (or one whose world.dat
// is gone), the map's files of the old world are moved into a dated folder, so
// the next save cannot write over them.
#pragma once

#include <span>

// Moves every world store file there is but the kept ones (the stores that are
// not the map's, which the new world reads back and keeps) into the folder
// "old-world-YYYYMMDD-HHMMSS" of the data folder and logs where; does nothing
// when there is none. Raises when a file cannot be moved (what was moved stays
// moved, and the log says where).
void Move_Old_World_Stores(std::span<const char* const> kept);
