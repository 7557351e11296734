// The pool's size and free slots, for the log.
#pragma once

#include <cstdint>

// Logs the pool's upper bound and free slots. With cut set, the pool is then
// sized to MAPSIZE slots above its highest used one (smaller or larger) and
// logged again; the cut is left out, with a log line, while the item pass or
// the plant pass is running.
void modItem_Stats(std::int16_t cut);
