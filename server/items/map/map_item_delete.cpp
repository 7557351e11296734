#include "items/map/map_item_delete.h"

#include "base/error_guard.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"

void modItem_Delete_From_Map(std::int16_t X, std::int16_t Y, std::int16_t Z) {
  Guard("modItem_Delete_From_Map", [&] {
    const std::int32_t index = MapItems.at(X, Y, Z);
    if (index == 0) return;
    std::int32_t quantity = Items.at(index).Quantity;
    modItem_Remove_From_Map(index, quantity);
    modItem_Update_Item(index, X, Y, Z, 0);
    modItem_Del_Item(index, 0);
  });
}
