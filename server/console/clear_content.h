// The console's Clear Content: clears the items off unclaimed land and packs
// the items of claimed land down to the bottom of the pool.
#pragma once

// From the top of the pool down: an item on unclaimed land is removed (its
// cell emptied when it still holds it), an item lying off the map is removed
// without touching a cell, and an item on claimed land moves into the lowest
// free slot below it, taking its cell, its queued quick-item events and the
// live portal tasks that name it along. The pool then ends 50 slots after the
// highest item left, and every view is sent again.
struct ClearedContent {
  long long Removed = 0;  // items taken off the map
  long long Kept = 0;     // items of claimed land, packed down
};
ClearedContent Clear_Map_Content();
