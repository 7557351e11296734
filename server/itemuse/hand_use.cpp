#include "itemuse/hand_use.h"

#include <string>

#include "base/error_guard.h"
#include "guilds/apartments.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_rules.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "itemuse/item_use_calls.h"
#include "itemuse/item_use_checks.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_services.h"
#include "players/player_record.h"
#include "players/player_status.h"

namespace {

constexpr std::int16_t kHand = 0;

std::int16_t Roll_And_Send_Stats(std::int16_t index, std::int16_t useID, std::int16_t useType, std::int32_t tool,
                                 std::int32_t focus, std::int16_t x, std::int16_t y, std::int16_t data1,
                                 std::int16_t data2) {
  std::int16_t player = index;
  const std::int16_t result = modItemUse_Roll(player, useID, useType, tool, focus, x, y, data1, data2, 0, 0);
  modPlayer_Send_Stats(index);
  return result;
}

std::int32_t Hand_On_Map_Item(std::int16_t index, std::int32_t mapItem, std::int16_t data1, std::int16_t data2) {
  const ItemRecord& focus = Items.at(mapItem);
  if (focus.ItemID == 0 || MapItems.at(focus.Xpos, focus.Ypos, focus.Zpos) != mapItem) return kUseRefused;
  const ItemDef& def = ItemDefs.at(focus.ItemID);
  if (def.Class == ItemClassVendor) {
    modItemUse_Hand_On_Vendor(index, mapItem);
    return 1;
  }
  if (def.ApartmentRenter != 0) {
    modApartment_Add(index, mapItem);
    return 1;
  }
  if (!ItemUse_Check_Tribunal(index, focus)) return kUseRefused;
  const std::int16_t useID = modItemDef_ItemUse_Find(kHand, focus.ItemID, 0);
  if (useID == 0) {
    if (def.Class == ItemClassWall && def.TriggerID > 0) {
      modItemUse_Secret_Door(index, mapItem);
      return 1;
    }
    ItemUse_Refuse(index, "Use item failed. Use not defined.");
    return kUseRefused;
  }
  const ItemUseDef& rule = ItemUseDefs.at(useID);
  if (!ItemUse_Check_Focus_Quantity(index, rule, focus) || !ItemUse_Check_Perks(index, rule) ||
      !ItemUse_Check_Hand_On_Any_Tool(index, rule))
    return kUseRefused;
  if (focus.Quantity >= 2) {
    ItemUse_Refuse(index, "Use item failed. Target item quantity must be 1.");
    return kUseRefused;
  }
  if (!ItemUse_Check_Guild(index, rule) || !ItemUse_Check_Named_Players(index, rule)) return kUseRefused;
  // Below the surface nobody holds land.
  if (focus.Zpos == 0 && rule.PublicUse == 0 &&
      !modMisc_ItemUse_On_Land(index, focus.Xpos, focus.Ypos, focus.Zpos, false, false)) {
    ItemUse_Refuse(index, "Use item failed. Not your land.");
    return kUseRefused;
  }
  if (!ItemUse_Check_Range(index, rule, focus.Xpos, focus.Ypos, false) || !ItemUse_Check_Locked_Focus(index, focus) ||
      !ItemUse_Check_Aim(index, rule, data1, data2) ||
      !ItemUse_Check_Proximity(index, useID, focus.Xpos, focus.Ypos, focus.Zpos) ||
      !ItemUse_Check_Faction_Rank(index, rule))
    return kUseRefused;
  return Roll_And_Send_Stats(index, useID, 40, 0, mapItem, focus.Xpos, focus.Ypos, data1, data2);
}

std::int32_t Hand_On_Pack_Item(std::int16_t index, std::int32_t slot, std::int16_t data1, std::int16_t data2) {
  const PlayerRecord& p = Player.at(index);
  const ItemRecord& item = p.Inventory.at(slot);
  if (item.ItemID == 0) return kUseRefused;
  const std::int16_t useID = modItemDef_ItemUse_Find(kHand, item.ItemID, 0);
  if (useID == 0) {
    ItemUse_Refuse(index, "Use item failed. Use not defined.");
    return kUseRefused;
  }
  const ItemUseDef& rule = ItemUseDefs.at(useID);
  if (!ItemUse_Check_Focus_Quantity(index, rule, item) || !ItemUse_Check_Perks(index, rule) ||
      !ItemUse_Check_Hand_On_Any_Tool(index, rule))
    return kUseRefused;
  if (rule.NotOnPlayer != 0) {
    ItemUse_Refuse(index, "This is not allowed in the players inventory.");
    return kUseRefused;
  }
  if (!ItemUse_Check_Guild(index, rule) || !ItemUse_Check_Named_Players(index, rule) ||
      !ItemUse_Check_Aim(index, rule, data1, data2) || !ItemUse_Check_Locked_Focus(index, item) ||
      !ItemUse_Check_Proximity(index, useID, p.Xpos, p.Ypos, p.Zpos))
    return kUseRefused;
  // The one slot is both the tool and the focus.
  return Roll_And_Send_Stats(index, useID, 50, slot, slot, 0, 0, data1, data2);
}

}  // namespace

std::int32_t modItemUse_Hand_On_Map_Item(std::int16_t slot, std::int32_t item, std::int16_t, std::int16_t data1,
                                         std::int16_t data2) {
  std::int32_t result = kUseRefused;
  Guard("modItemUse_Hand_On_Map_Item", [&] { result = Hand_On_Map_Item(slot, item, data1, data2); });
  return result;
}

std::int32_t modItemUse_Hand_On_Player_Item(std::int16_t Index, std::int32_t Slot, std::int16_t, const clsPktuseItem&,
                                            std::int16_t Data1, std::int16_t Data2) {
  return Guard<std::int32_t>("modItemUse_Hand_On_Player_Item", 0,
                             [&] { return Hand_On_Pack_Item(Index, Slot, Data1, Data2); });
}
