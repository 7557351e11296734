/*
 * Walks every item slot and, for each surface item (Zpos 0) that stands where its definition says
 * it cannot live, either turns it into its dead item and announces it, or updates and deletes it.
 * With USETERRAIN set, only plants with a positive Terrain are tested, against the item list of
 * the terrain under them; otherwise any item with an elevation range is tested against the
 * elevation map. The pass does nothing under SIMRULES or FACTIONRULES, or without terrain when
 * EarthRarityTotal is 0, and it yields to the event loop every 100 slots.
 */
#include "world/nature.h"

#include <string>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "platform/event_loop.h"
#include "world/world_maps.h"

namespace {

constexpr int kYieldEvery = 100;

// Scans the list from entry 1 up to the first zero ID or entry 50. A terrain outside the table's
// bounds lists nothing, so a plant standing on it withers.
bool In_Terrain_List(std::int16_t id, int terrain) {
  if (terrain < TerrainItemLists.Lower() || terrain > TerrainItemLists.Upper()) return false;
  const TerrainItemList& list = TerrainItemLists.at(terrain);
  for (int k = 1; k <= 50 && list.ItemID(k) != 0; ++k) {
    if (list.ItemID(k) == id) return true;
  }
  return false;
}

// True when the item stands where it cannot live.
bool Withers(const ItemRecord& item, const ItemDef& def) {
  if (Settings.USETERRAIN) {
    if (def.Class != ItemClassPlant || def.Terrain <= 0) return false;
    return !In_Terrain_List(item.ItemID, Terrain_Map(item.Xpos, item.Ypos));
  }
  // A definition with both bounds 0 has no range and never withers. One with only a low bound,
  // such as 50 and 0, fails the high test at any elevation above 0.
  if (def.GrowthLowElevation == 0 && def.GrowthHighElevation == 0) return false;
  const int e = Elevation_Map(item.Xpos, item.Ypos);
  return e < def.GrowthLowElevation || e > def.GrowthHighElevation;
}

// A nonzero dead item replaces the ID in place and is announced at the same cell. Otherwise the
// item is sent as updated and then deleted.
void Wither(std::int32_t index, std::int16_t deadItem) {
  ItemRecord& item = Items(index);
  const std::int16_t x = item.Xpos, y = item.Ypos, z = item.Zpos;
  if (deadItem != 0) {
    item.ItemID = deadItem;
    modItem_Announce_Item(index, x, y, z, -1, 0);
  } else {
    modItem_Update_Item(index, x, y, z, 0);
    modItem_Del_Item(index, 0);
  }
}

}  // namespace

void modWorld_Process_Nature() {
  int stage = 0;
  GuardWith(
      [&](const std::string& d) {
        // The stage reads 0 for any failure raised during the walk, because it is set to 1 only
        // after the walk ends.
        return "Error_modWorld_Process_Nature : " + d + " : stage=" + std::to_string(stage);
      },
      [&] {
        if (Settings.SIMRULES || Settings.FACTIONRULES) return;
        if (!Settings.USETERRAIN && EarthRarityTotal == 0) return;
        // Slot 0 is skipped. The yield lets other events run in the middle of the walk, so they
        // may change items it has not reached yet.
        for (int i = 1; i <= Items.Upper(); ++i) {
          const ItemRecord& item = Items(i);
          if (item.ItemID != 0 && item.Zpos == 0) {
            const ItemDef& def = ItemDefs(item.ItemID);
            if (Withers(item, def)) Wither(i, def.GrowthDeadItem);
          }
          if (i % kYieldEvery == 0) platform::Yield_Events();
        }
        stage = 1;
      });
}
