// Items whose definition asks for quick processing are handled by their own
// timed events instead of the item pass.
#pragma once

#include <cstdint>

// Queues the next event for pool item Index, due in delay seconds, and marks
// the item as left to its events. The mark is a tag (always negative, so it
// still reads as set) that the event carries: an event whose tag no longer
// matches was queued for an earlier item of the slot and is dropped.
void modItem_Queue_Fast_Event(std::int32_t Index, double delay);

// The steps of one event for pool item Index; true when the item changed (its
// ItemID below 1 then means it is gone). The record is read through its index
// at every step, since a step may grow the pool.
bool modItem_Process_Fast_Helper(std::int32_t Index);
