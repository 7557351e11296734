// The least the world's rafts need until the map items land: the move itself,
// without its messages (the callers send those).
#include "items/map_item_moves.h"

#include "base/error_guard.h"
#include "items/item_defs.h"
#include "items/item_pool.h"
#include "items/map_items.h"
#include "world/world_maps.h"

std::int16_t modItem_Move_Item(std::int32_t index, std::int16_t x, std::int16_t y, std::int16_t replace) {
  return Guard<std::int16_t>("modItem_Move_Item", 0, [&]() -> std::int16_t {
    if (index < 1 || index > Items.Upper()) return 0;
    if (Map_Check(x, y, 0) == 0) return 0;
    ItemRecord& item = Items.at(index);
    const std::int16_t z = item.Zpos;
    const std::int32_t occupant = MapItems.at(x, y, z);
    if (occupant != 0) {
      if (replace == 0 || ItemDefs.at(Items.at(occupant).ItemID).Destroyable == 0) return 0;
      modItem_Del_Item(occupant, 0);
    }
    std::int32_t& old_cell = MapItems.at(item.Xpos, item.Ypos, z);
    if (old_cell == index) old_cell = 0;  // another item's cell is left alone
    MapItems.at(x, y, z) = index;
    item.Xpos = x;
    item.Ypos = y;
    return -1;
  });
}
