#include "world/underground/underground_pass.h"

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "guilds/land_plots.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/item_requests.h"
#include "items/map/item_messages.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "world/terrain/background_tiles.h"
#include "world/underground/cave_ins.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

constexpr int kIslandSide = 200;

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

bool On_Island(int x, int y) { return Settings.DISABLENEWBIEISLAND == 0 && x < kIslandSide && y < kIslandSide; }

// Without the simulation rules a dug passage with ore left may close by chance
// (more often on the island); an item lying in it may be crushed with it.
void Close_Passage(int x, int y) {
  if (Mining_Map(x, y).Amount == 0 || Grass_Map(x, y, 1) != 1) return;
  const double threshold = On_Island(x, y) ? 0.5 : 0.95;
  if (platform::Rnd() <= threshold) return;
  Grass_Map(x, y, 1) = 0;
  const std::int32_t item = MapItems(x, y, 1);
  if (item == 0 || !Settings.CAVEINITEMDESTROY || ItemDefs(Items(item).ItemID).NotMovable != 0) return;
  modItem_Update_Item(item, S16(x), S16(y), 1, 0);
  modItem_Del_Item(item, 0);
}

void Step_Cell(int x, int y) {
  if (!modMisc_Is_Land_Plot(S16(x), S16(y), 0)) {
    if (On_Island(x, y)) Mining_Map(x, y).Amount = 1;
    if (Settings.SIMRULES) {
      if (platform::Rnd() > 0.95) modWorld_Check_CaveIn(S16(x), S16(y));
    } else {
      Close_Passage(x, y);
    }
  }
  if (!modMisc_Is_Land_Unclaimed(S16(x), S16(y))) return;
  if (Grass_Map(x, y, 0) >= 100 && platform::Rnd() > 0.98) Grass_Map(x, y, 0) = 0;
  if (const std::int32_t above = MapItems(x, y, 0); above != 0) modWorld_Process_UnderGround_Helper1(above);
  if (const std::int32_t below = MapItems(x, y, 1); below != 0) modWorld_Process_UnderGround_Helper1(below);
}

// Tiles are copied only where this pass computed one, so a call outside the
// tick (nothing pending) never blanks the shown map.
void Publish(int x, int y, int level) {
  const std::int16_t tile = Background_Map_Pending(x, y, level);
  if (tile > 0) Background_Map(x, y, level) = tile;
}

}  // namespace

void modWorld_Process_UnderGround() {
  Guard("modWorld_Process_UnderGround", [&] {
    const int n = Settings.MAPSIZE;
    for (int level = 0; level <= 1; ++level) {
      for (int x = 0; x <= n; ++x) {
        for (int y = 0; y <= n; ++y) Background_Map_Pending(x, y, level) = 0;
      }
    }
    for (int x = 0; x < n; ++x) {
      for (int y = 0; y < n; ++y) Step_Cell(x, y);
    }
    for (int x = 0; x < n; ++x) {
      for (int y = 0; y < n; ++y) {
        Update_Under_Background_Map(S16(x), S16(y), 1);
        modWorld_Update_Background(S16(x), S16(y), 0);
        Publish(x, y, 1);
        Publish(x, y, 0);
      }
    }
    modWorld_Send_Update(1, 1, 1, -1);
  });
}

void modWorld_Process_UnderGround_Helper1(std::int32_t index) {
  Guard("modWorld_Process_UnderGround_Helper1", [&] {
    ItemRecord& item = Items(index);
    if (item.OwnerDegradeCount > 0) return;
    const std::int16_t kind = ItemDefs(item.ItemID).Class;
    // Ruins are told apart by their id first, so ruins defined as a wall still crumble away.
    if (item.ItemID == RuinsItemID || kind == ItemClassCaveUp || kind == ItemClassCaveDown) {
      if (platform::Rnd() > 0.999) modItem_Delete_From_Map(item.Xpos, item.Ypos, item.Zpos);
      return;
    }
    if (kind == ItemClassWall) {
      if (platform::Rnd() > 0.98) {
        item.ItemID = RuinsItemID;
        item.Data1 = item.Data2 = item.Data3 = item.Data4 = 0;
        modItem_Announce_Item(index, item.Xpos, item.Ypos, item.Zpos, -1, 0);
      }
      return;
    }
    if (kind == ItemClassPlant || kind == ItemClassEarth || kind == ItemClassBridge) return;
    if (platform::Rnd() > 0.999) {
      item.ItemID = GarbageItemID;
      modItem_Announce_Item(index, item.Xpos, item.Ypos, item.Zpos, -1, 0);
    }
  });
}
