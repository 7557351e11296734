// The stages that make things after a successful use: the focus and the tool
// turn into what the rule names (or are used up), and the products fall into
// the user's pack or onto the ground.
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_rights.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/item_use_stages.h"
#include "itemuse/itemuse_defs.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "world/view/player_location_updates.h"

namespace {

constexpr std::int32_t kSlotWithdrawn = 3;
constexpr std::int32_t kSlotShown = 2;
constexpr std::int16_t kAnyTool = -2;

void Send_Slot(const ItemUseRollState& s, std::int32_t slot, std::int32_t spot) {
  modItem_Send_Item(s.PlayerIndex, Roll_User(s).Inventory.at(slot), spot, slot);
}

// Burden stays the weight of what is carried, and never goes below nothing.
void Change_Burden(PlayerRecord& p, std::int64_t delta) {
  p.Burden = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{p.Burden} + delta, 0, INT32_MAX));
}

std::int64_t Weight_Of(std::int16_t itemID, std::int64_t quantity) {
  return std::int64_t{ItemDefs.at(itemID).Burden} * quantity;
}

// Takes units off the stack in slot, its weight with them, and shows the rest.
void Take_Units(ItemUseRollState& s, std::int32_t slot, std::int32_t units) {
  PlayerRecord& p = Roll_User(s);
  ItemRecord& item = p.Inventory.at(slot);
  Change_Burden(p, -Weight_Of(item.ItemID, units));
  Send_Slot(s, slot, kSlotWithdrawn);
  item.Quantity = Sub32(item.Quantity, units);
  Send_Slot(s, slot, kSlotShown);
}

// One new item of definition id into the first empty slot: its slot, or -1
// when it went to the ground or was lost; 0 when the definition makes nothing.
std::int32_t Split_Off(ItemUseRollState& s, std::int16_t id) {
  const std::int32_t model = modItem_Create_Item(id, 0);
  if (model == 0) return 0;
  const std::int16_t slot = modItem_Add_To_Player(s.PlayerIndex, Items.at(model), -1, 0);
  if (slot == -1) {
    Send_V_Text(Roll_User(s).ConnectionIndex, "You have no room on your player!", 6, 0);
  } else {
    Send_Slot(s, slot, kSlotShown);
  }
  modItem_Del_Item(model, 0);
  return slot;
}

void Refresh_Durability(ItemRecord& item, const ItemDef& def) {
  if (def.WeaponDurability > 0) item.Durability = def.WeaponDurability;
  if (def.ArmorDurability > 0) item.Durability = def.ArmorDurability;
}

void Transform_Pack_Focus(ItemUseRollState& s, const ItemUseDef& rule) {
  PlayerRecord& p = Roll_User(s);
  const std::int32_t slot = s.FocusItem;
  ItemRecord& focus = p.Inventory.at(slot);
  const std::int16_t made = rule.SuccessFocus;
  const std::int32_t quantity = focus.Quantity;
  if (made < 1) {
    if (quantity == rule.ItemFocusQty || quantity == 1) {
      Send_Slot(s, slot, kSlotWithdrawn);
      modItem_Remove_From_Player(s.PlayerIndex, slot, -1, -1, 0);
    } else {
      Take_Units(s, slot, 1);
    }
    return;
  }
  if (quantity != rule.ItemFocusQty) {
    Take_Units(s, slot, 1);
    if (const std::int32_t added = Split_Off(s, made); added != 0) s.FocusItem = added;
    return;
  }
  // The whole stack becomes one new item in the same slot.
  const ItemDef& def = ItemDefs.at(made);
  const bool lightChanges = def.Light != ItemDefs.at(focus.ItemID).Light;
  Send_Slot(s, slot, kSlotWithdrawn);
  Change_Burden(p, -Weight_Of(focus.ItemID, quantity));
  focus.ItemID = made;
  focus.UsesLeft = def.TotalUses;
  Refresh_Durability(focus, def);
  focus.Quantity = 1;
  if (rule.PreserveData == 0) {
    focus.DegradeCount = 0;
    focus.ItemGrowth = 0;
    focus.Data1 = def.Data1;
    focus.Data2 = def.Data2;
    focus.Data3 = def.Data3;
    focus.Data4 = def.Data4;
  }
  Send_Slot(s, slot, kSlotShown);
  Change_Burden(p, Weight_Of(made, 1));
  if (lightChanges) {
    p.Light = modItem_Player_Light(s.PlayerIndex);
    modWorld_Send_Player_Update(p.ConnectionIndex, s.PlayerIndex);
  }
}

void Transform_Map_Focus(ItemUseRollState& s, const ItemUseDef& rule) {
  ItemRecord& focus = Items.at(s.FocusItem);
  const std::int16_t x = focus.Xpos, y = focus.Ypos, z = focus.Zpos;
  const std::int16_t made = rule.SuccessFocus;
  const bool whole = focus.Quantity == rule.ItemFocusQty;
  modItem_Update_Item(s.FocusItem, x, y, z, 0);
  if (made < 1 && whole) {
    modItem_Del_Item(s.FocusItem, 0);
    return;
  }
  if (whole) {
    focus.ItemID = made;
    focus.Quantity = 1;
  } else {
    focus.Quantity = Sub32(focus.Quantity, 1);
  }
  if (made >= 1 && rule.PreserveData == 0) {
    focus.DegradeCount = 0;
    focus.ItemGrowth = 0;
  }
  modItem_Announce_Item(s.FocusItem, x, y, z, -1, 0);
  // One unit of a larger stack becomes the new item beside it.
  if (made >= 1 && !whole) modItem_Place_Item(made, x, static_cast<std::int16_t>(y + 1), z, 1, 0, 2, -1);
}

}  // namespace

void modItemUse_Roll_SuccessFocus(ItemUseRollState& s) {
  s.UseStage = 80;
  const ItemUseDef& rule = Roll_Rule(s);
  // A square or a player is no item to transform, nor is a split-off focus that went to the ground.
  if (rule.SuccessFocus == 0 || s.UseType == kUseItemOnMap || s.UseType == kUseItemOnPlayer || s.FocusItem == -1)
    return;
  if (Roll_Has_Map_Focus(s)) {
    Transform_Map_Focus(s, rule);
  } else {
    Transform_Pack_Focus(s, rule);
  }
  modPlayer_Send_Stats2(s.PlayerIndex);
}

void modItemUse_Roll_SuccessTool(ItemUseRollState& s) {
  s.UseStage = 90;
  const ItemUseDef& rule = Roll_Rule(s);
  if (rule.SuccessTool == 0) return;
  const bool hasTool = s.UseType == kUseItemOnMapItem || s.UseType == kUseItemOnMap || s.UseType == kUseItemOnItem ||
                       s.UseType == kUseItemOnPlayer;
  if (hasTool && s.ToolItem != 0) {
    PlayerRecord& p = Roll_User(s);
    const std::int32_t slot = s.ToolItem;
    ItemRecord& tool = p.Inventory.at(slot);
    const std::int16_t made = rule.SuccessTool;
    const std::int32_t quantity = tool.Quantity;
    const std::int32_t used = std::max<std::int32_t>(1, rule.ItemToolQty);
    s.ToolStackQty = quantity;
    if (made < 1) {
      if (quantity > 1 && rule.ItemTool != kAnyTool && rule.UseAllQty == 0) {
        Take_Units(s, slot, 1);
      } else {
        Send_Slot(s, slot, kSlotWithdrawn);
        modItem_Remove_From_Player(s.PlayerIndex, slot, -1, -1, 0);
      }
    } else if (quantity > used) {
      // Exactly the units the rule uses become the new tool; the rest stays in the slot.
      Take_Units(s, slot, used);
      Split_Off(s, made);
    } else {
      const ItemDef& def = ItemDefs.at(made);
      Change_Burden(p, -Weight_Of(tool.ItemID, quantity));
      Send_Slot(s, slot, kSlotWithdrawn);
      tool.ItemID = made;
      tool.Quantity = 1;
      if (def.TotalUses > 0) tool.UsesLeft = def.TotalUses;
      Refresh_Durability(tool, def);
      Send_Slot(s, slot, kSlotShown);
      Change_Burden(p, Weight_Of(made, 1));
    }
  }
  modPlayer_Send_Stats2(s.PlayerIndex);
}

void modItemUse_Roll_Products(ItemUseRollState& s) {
  s.UseStage = 100;
  const ItemUseDef& rule = Roll_Rule(s);
  PlayerRecord& p = Roll_User(s);
  const bool intoPack = s.UseType != kUseItemOnMapItem && s.UseType != kUseItemOnMap &&
                        (s.UseType != kUseHandOnMapItem || rule.ItemTool == 0);
  for (std::size_t n = 0; n < rule.SuccessItem.size(); ++n) {
    s.UseStage = 110;
    const std::int16_t product = rule.SuccessItem[n];
    if (product == 0) continue;
    if (intoPack) {
      if (!modItem_Check_Burden(s.PlayerIndex, 0, 0, 0, 0)) {
        Send_V_Text(p.ConnectionIndex, "Cannot hold item. You are over burdened.", 6, 0);
        continue;
      }
      if (product < 1) continue;  // ores are found only on the ground
      const std::int32_t model = modItem_Create_Item(product, 0);
      if (model == 0) continue;
      Items.at(model).Quantity = rule.SuccessItemQty[n];
      const std::int16_t slot = modItem_Add_To_Player(s.PlayerIndex, Items.at(model), -1, 0);
      if (slot != -1) Send_Slot(s, slot, kSlotShown);
      modItem_Del_Item(model, 0);
      continue;
    }
    const std::int16_t x = rule.UsePlayerPosition != 0 ? p.Xpos : s.TargetX;
    const std::int16_t y = rule.UsePlayerPosition != 0 ? Sub16(p.Ypos, 1) : s.TargetY;
    const std::int32_t placed = modItem_Place_Item(product, x, y, p.Zpos, rule.SuccessItemQty[n], 0, 1, -1);
    if (placed > 0 && !modMisc_Is_All_Land(x, y) && p.pType == 0) {
      Items.at(placed).OwnerUUID = p.UUID;
      Items.at(placed).OwnerDegradeCount = Settings.ITEMOWNERDECAY;
    }
  }
}
