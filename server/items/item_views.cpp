// The client is told quality 100 for every item it is shown; the condition of
// an item appears in trade windows only (items/carried/carried_properties.h).
#include "items/item_views.h"

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "guilds/land_plots.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"

namespace {

constexpr int kParcelSide = 20;
constexpr int kNewcomerCorner = 200;  // cells below this on both axes

bool On_Own_Land(const PlayerRecord& p, const ItemRecord& item) {
  if (item.Xpos >= Settings.MAPSIZE || item.Ypos >= Settings.MAPSIZE) return false;
  return Land_Owner_Map.at(item.Xpos / kParcelSide, item.Ypos / kParcelSide).OwnerUUID == p.UUID;
}

}  // namespace

std::int16_t modItem_Is_Visible(std::int16_t viewer, const ItemRecord& item) {
  return Guard<std::int16_t>("modItem_Is_Visible", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = PlayerAt(viewer);
    if (p.Admin != 0 || item.OwnerUUID == p.UUID) return -1;
    if (ItemDefs.at(item.ItemID).Invisible == 0) return -1;
    // Hidden things stay hidden on the administrators' plots; an owner sees
    // what lies on his own land; newcomers are shown what is hidden elsewhere.
    if (modMisc_Is_Land_Plot(item.Xpos, item.Ypos, 0) != 0) return 0;
    if (On_Own_Land(p, item)) return -1;
    const bool corner = Settings.DISABLENEWBIEISLAND == 0 && item.Xpos < kNewcomerCorner && item.Ypos < kNewcomerCorner;
    return corner ? -1 : 0;
  });
}

std::uint8_t modItem_Quality_Percent(const ItemRecord&) { return 100; }

std::int16_t modItem_Got_Skill_Bonus(ItemRecord& item) {
  return Guard<std::int16_t>("modItem_Got_Skill_Bonus", 0, [&]() -> std::int16_t {
    switch (ItemDefs.at(item.ItemID).Class) {
      case ItemClassWeapon:
      case ItemClassArmor:
      case ItemClassWand:
      case ItemClassShield:
      case ItemClassJewelryNeck:
      case ItemClassJewelryWrist:
      case ItemClassJewelryFinger:
      case ItemClassClotheChest: break;
      default: return 0;
    }
    // A bonus the client could not show is dropped rather than sent wrong.
    if (item.Data1 < 0 || item.Data1 > 50) item.Data1 = item.Data2 = 0;
    if (item.Data3 < 0 || item.Data3 > 255) item.Data3 = item.Data4 = 0;
    return -1;
  });
}
