// Giving the item pool's unused slots back: the administrators' RECLAIMSPACE
// packs every item into the lowest slots and shrinks the pool behind them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/checked_grid.h"

// Destroys the items buried in undug rock (when CAVEINITEMDESTROY asks for
// it), moves every item down into the lowest free slots, renumbers the map
// cells and the queued quick-item events that name the moved items, and cuts
// the pool to MAPSIZE free slots above the used ones. Refused while the item
// pass or the plant pass is running. Answers connection index when it is 1 or
// more.
void modItem_Reclaim_Space(std::int16_t index);

// Moves pool items into free slots for the passes that pack the pool: the
// record, the map cell that still names the old slot (a stale position off
// the map, or a cell that names another item, is left alone) and the queued
// quick-item events naming it. The events are indexed once, when the mover is
// made, so that many moves cost no more than one walk of the queue.
class ItemSlotMover {
 public:
  ItemSlotMover();
  // Copies slot from into the free slot to and blanks from.
  void Move(std::int32_t from, std::int32_t to);

 private:
  std::unordered_map<std::int32_t, std::vector<std::size_t>> events_;
  IndexRange xs_, ys_, zs_;
};
