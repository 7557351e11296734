/*
 * Decides whether a map item catches fire. When it does, the item is removed, a new fire item is
 * put in its cell and announced, and the grass there is burnt bare. The background is then
 * recomputed and the cell's update is sent.
 */
#include "items/map/catch_fire.h"

#include "base/error_guard.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "platform/random.h"
#include "world/terrain/background_tiles.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kFireproofItem = 326;

}  // namespace

bool modItem_Set_Fire(std::int32_t Index) {
  return Guard<bool>("modItem_Set_Fire", false, [&]() -> bool {
    const ItemRecord& item = Items.at(Index);
    const ItemDef& def = ItemDefOrBlank(item.ItemID);
    if (def.FireCatch == 0) return false;
    const double r = platform::Rnd();
    // FireCatch is a percent, compared strictly against the draw: chance 50 burns on 0.49 but not
    // on 0.5.
    if (!(def.FireCatch / 100.0 > r) || item.ItemID == kFireproofItem || def.Class == ItemClassFire) return false;

    // The position is copied before the deletion, because the update, the new fire and the grass
    // all use it afterwards.
    const std::int16_t x = item.Xpos;
    const std::int16_t y = item.Ypos;
    const std::int16_t z = item.Zpos;
    modItem_Del_Item(Index, 0);
    modItem_Update_Item(Index, x, y, z, 0);
    // Pool entry 0 is never an item: without a fire definition nothing takes the place.
    const std::int32_t fire = modItem_Create_Item(FireItemID, 0);
    if (fire != 0) {
      modItem_Add_Item(fire, x, y, z);
      modItem_Announce_Item(fire, x, y, z, -1, 0);
    }
    Grass_Map.at(x, y, z) = 0;
    modWorld_Update_Background(x, y, z);
    modWorld_Send_Update(x, y, z, 0);
    return true;
  });
}
