/*
 * Looks up the item on one cell and, if there is one, deletes it and then sends that cell's item
 * update for the same index.
 */
#include "items/map/map_item_delete.h"

#include "base/error_guard.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_items.h"

void modItem_Delete_From_Map(std::int16_t x, std::int16_t y, std::int16_t level) {
  Guard("modItem_Delete_From_Map", [&] {
    const std::int32_t index = MapItems(x, y, level);
    // A cell holding 0 has no item, so nothing is deleted and nothing is sent.
    if (index == 0) return;
    modItem_Del_Item(index, 0);
    // The index was read before the deletion, so the update is still given the slot the item had.
    modItem_Update_Item(index, x, y, level, 0);
  });
}
