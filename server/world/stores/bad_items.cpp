#include "world/stores/bad_items.h"

#include <string>

#include "core/log/log.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "world/world_maps.h"

namespace {

bool Has_Definition(std::int16_t id) { return id <= ItemDefs.Upper() && ItemDefs.at(id).Defined != 0; }

std::string Place(std::int32_t i, const ItemRecord& item) {
  return std::to_string(i) + " (" + std::to_string(item.Xpos) + ", " + std::to_string(item.Ypos) + ", " +
         std::to_string(item.Zpos) + ")";
}

// Only an item its own map cell points to is removed; one in a container, an
// inventory or anywhere else is left where it is.
void Remove_From_Map(std::int32_t i, const ItemRecord& item) {
  // A stored position may lie anywhere; it indexes the map only when it is on it.
  if (!Map_Inside_Grids(item.Xpos, item.Ypos, item.Zpos)) return;
  std::int32_t& cell = MapItems(item.Xpos, item.Ypos, item.Zpos);
  if (cell != i) return;
  cell = 0;
  modItem_Del_Item(i, 0);
}

}  // namespace

void Clean_Bad_Items() {
  for (std::int32_t i = 0; i <= Items.Upper(); ++i) {
    const ItemRecord item = Items.at(i);
    if (item.ItemID == 0) continue;
    if (item.ItemID < 0) {
      Add_Log("CLEANITEMNOTE: --- id=" + Place(i, item));
      Remove_From_Map(i, item);
    } else if (!Has_Definition(item.ItemID)) {
      Add_Log("CLEANITEMNOTE: id=" + Place(i, item));
      Remove_From_Map(i, item);
    }
  }
}
