// Giving the item pool's unused slots back: the administrators' RECLAIMSPACE
// packs every item into the lowest slots and shrinks the pool behind them.
#pragma once

#include <cstdint>

// Destroys the items buried in undug rock (when CAVEINITEMDESTROY asks for
// it), moves every item down into the lowest free slots, renumbers the map
// cells and the queued quick-item events that name the moved items, and cuts
// the pool to MAPSIZE free slots above the used ones. Refused while the item
// pass or the plant pass is running. Answers connection index when it is 1 or
// more.
void modItem_Reclaim_Space(std::int16_t index);
