// The stages after the focus's data that act for the user: his PK switch,
// recharges and repairs, the writing he opens or reads, the skill bonus he
// gives, his resurrect spot and his drink.
#include <string>

#include "base/numbers.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/item_texts.h"
#include "items/map/item_messages.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/item_use_stages.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_services.h"
#include "magic/warps.h"
#include "players/player_record.h"
#include "players/skills/skills_send.h"
#include "players/store/player_directory.h"
#include "world/view/effect_broadcasts.h"

namespace {

constexpr std::int32_t kStageColour = 6;
constexpr std::int32_t kWritingColour = 18;
constexpr std::int16_t kChangeAnimation = 7;
constexpr std::int16_t kPkWaitPasses = 1000;
constexpr std::int16_t kMagicBonusTime = 180;
constexpr std::int16_t kWearRepaired = 25;
constexpr std::int32_t kSlotWithdrawn = 3;
constexpr std::int32_t kSlotShown = 2;

void Tell(const ItemUseRollState& s, const std::string& text, std::int32_t colour = kStageColour) {
  Send_V_Text(Roll_User(s).ConnectionIndex, text, colour, 0);
}

void Animate_At_User(const ItemUseRollState& s) {
  const PlayerRecord& p = Roll_User(s);
  modMisc_Send_Animation(kChangeAnimation, p.Xpos, p.Ypos, p.Zpos, 0);
}

// The focus of the recharge, the magic bonus, the writing and the skill
// bonus: the map item of a tool on a map item, the pack slot of a tool on a
// pack item (and of the bare hand for the magic bonus); none for the other
// use types, and none once the split-off focus went to the ground.
ItemRecord* Item_Focus(const ItemUseRollState& s, bool handOnItemToo) {
  if (s.FocusItem == -1) return nullptr;
  if (s.UseType == kUseItemOnMapItem) return &Items.at(s.FocusItem);
  if (s.UseType == kUseItemOnItem || (handOnItemToo && s.UseType == kUseHandOnItem))
    return &Roll_User(s).Inventory.at(s.FocusItem);
  return nullptr;
}

// Repairs act on the tool a tool use holds in the pack.
ItemRecord* Repaired_Tool(const ItemUseRollState& s) {
  if (s.UseType != kUseItemOnMapItem && s.UseType != kUseItemOnItem) return nullptr;
  return &Roll_User(s).Inventory.at(s.ToolItem);
}

void Pk_Change(ItemUseRollState& s, std::int16_t change) {
  s.SkipSuccessMsg = true;
  s.SkipSuccessXp = true;
  PlayerRecord& p = Roll_User(s);
  if (p.PKWait >= 1) {
    Tell(s, "You must wait " + std::to_string(p.PKWait) + " V-minutes before change allowed.");
    return;
  }
  if (change != 1 && change != 2) return;
  p.PK = change == 1 ? -1 : 0;
  p.PKWait = kPkWaitPasses;
  Tell(s, change == 1 ? "You are now PK." : "You are now Non-PK.");
  Animate_At_User(s);
}

void Repair_Weapon(ItemRecord& tool) {
  if (tool.Durability == 0) tool.Durability = ItemDefs.at(tool.ItemID).WeaponDurability;
  tool.WeaponWear = Sub16(tool.WeaponWear, kWearRepaired);
  tool.Durability = Sub16(tool.Durability, Settings.REPAIRDEGRADE);
  // Exactly 0 would read as "never worn" and take the full durability again.
  if (tool.Durability == 0) tool.Durability = -1;
  if (tool.WeaponWear < 0) tool.WeaponWear = 0;
}

void Open_Writing(ItemUseRollState& s) {
  s.SkipSuccessMsg = true;
  s.SkipSuccessXp = true;
  const PlayerRecord& p = Roll_User(s);
  if (p.ConnectionIndex == NoConnection) return;  // a monster writes nothing
  const ItemRecord* focus = Item_Focus(s, false);
  ClientRecord& c = ClientAt(p.ConnectionIndex);
  c.WritingPending = -1;
  c.WritingItem = s.FocusItem;
  c.WritingTarget = s.UseType == kUseItemOnMapItem ? 0 : 1;
  c.WritingItemID = focus != nullptr ? focus->ItemID : 0;
  c.WritingUseID = s.UseIndex;
}

void Show_Writing(ItemUseRollState& s) {
  const ItemRecord& item =
      s.UseType == kUseHandOnMapItem ? Items.at(s.FocusItem) : Roll_User(s).Inventory.at(s.ToolItem);
  const ItemDef& def = ItemDefs.at(item.ItemID);
  if (item.TextIndex != 0) {
    const std::string head = "The " + def.Name.Trimmed();
    if (def.Ancient != 0) {
      Tell(s, head + " reads ancient: " + modItem_XLT_Writing(s.PlayerIndex, item), kWritingColour);
    } else {
      const ItemTextRecord& text = ItemTexts.at(item.TextIndex);
      std::string line = head + " reads : " + text.Text.Trimmed();
      if (text.WriterUUID >= 1) line += " ~~ " + PlayerDirectory.at(text.WriterUUID).Name.Trimmed();
      Tell(s, line, kWritingColour);
    }
  } else {
    Tell(s, modItem_Disp_Writing(item));
  }
  s.KeepTool = true;  // reading wears nothing out
  s.SkipSuccessMsg = true;
}

// The cell whose land decides whether attuning takes the user home: the map
// focus's cell, the square used, or where the user stands.
void Attune_Cell(const ItemUseRollState& s, std::int16_t& x, std::int16_t& y, std::int16_t& z) {
  const PlayerRecord& p = Roll_User(s);
  x = p.Xpos;
  y = p.Ypos;
  z = p.Zpos;
  if ((s.UseType == kUseItemOnMapItem || s.UseType == kUseHandOnMapItem) && s.FocusItem != -1) {
    const ItemRecord& focus = Items.at(s.FocusItem);
    x = focus.Xpos;
    y = focus.Ypos;
    z = focus.Zpos;
  } else if (s.UseType == kUseItemOnMap) {
    x = s.TargetX;
    y = s.TargetY;
  }
}

void Resurrect_Spot(ItemUseRollState& s) {
  s.SkipSuccessMsg = true;
  s.SkipSuccessXp = true;
  PlayerRecord& p = Roll_User(s);
  if (Settings.FACTIONRULES != 0) {
    std::int16_t x = 0, y = 0, z = 0;
    Attune_Cell(s, x, y, z);
    if (modMisc_Is_My_Land(s.PlayerIndex, x, y, z, 0) == 0) return;
    std::int16_t toX = p.ResXpos, toY = p.ResYpos;
    modMagic_Do_Warp(s.PlayerIndex, toX, toY, p.ResZpos, 0, -1, -1, 0);
    return;
  }
  p.ResXpos = p.Xpos;
  p.ResYpos = p.Ypos;
  p.ResZpos = p.Zpos;
  Tell(s, "You are attuned to " + ItemDefs.at(Roll_Rule(s).ItemFocus).Name.Trimmed() + ".");
  Animate_At_User(s);
}

}  // namespace

void modItemUse_Roll_PkChange(ItemUseRollState& s) {
  s.UseStage = 150;
  const ItemUseDef& rule = Roll_Rule(s);
  if (rule.PkChange != 0) Pk_Change(s, rule.PkChange);
  if (rule.ResetItemUse != 0) {
    if (ItemRecord* focus = Item_Focus(s, false)) focus->UsesLeft = ItemDefs.at(focus->ItemID).TotalUses;
  }
  if (rule.MagicBonus > 0) {
    if (ItemRecord* focus = Item_Focus(s, true)) {
      focus->MagicWeaponDamage = Mul16(rule.MagicBonus, 2);
      focus->MagicTime = kMagicBonusTime;
    }
  }
  if (rule.ResetWeapon != 0) {
    if (ItemRecord* tool = Repaired_Tool(s)) Repair_Weapon(*tool);
  }
}

void modItemUse_Roll_ResetArmor(ItemUseRollState& s) {
  s.UseStage = 160;
  const ItemUseDef& rule = Roll_Rule(s);
  if (rule.ResetArmor != 0) {
    if (ItemRecord* tool = Repaired_Tool(s)) {
      tool->ArmorWear = Sub16(tool->ArmorWear, kWearRepaired);
      if (tool->ArmorWear < 0) tool->ArmorWear = 0;
    }
  }
  if (rule.SetWriting != 0 && (s.UseType == kUseItemOnMapItem || s.UseType == kUseItemOnItem)) Open_Writing(s);
}

void modItemUse_Roll_Writing(ItemUseRollState& s) {
  s.UseStage = 170;
  const ItemUseDef& rule = Roll_Rule(s);
  if (rule.GiveSkillBonus > 0) {
    if (ItemRecord* focus = Item_Focus(s, false)) {
      modItemUse_GiveSkillBonus(*focus, s.UseIndex);
      if (s.UseType == kUseItemOnMapItem) {
        modItem_Announce_Item(s.FocusItem, focus->Xpos, focus->Ypos, focus->Zpos, -1, 0);
      } else {
        modItem_Send_Item(s.PlayerIndex, *focus, kSlotWithdrawn, s.FocusItem);
        modItem_Send_Item(s.PlayerIndex, *focus, kSlotShown, s.FocusItem);
      }
    }
  }
  if (rule.ShowWriting != 0 && (s.UseType == kUseHandOnMapItem || s.UseType == kUseHandOnItem)) Show_Writing(s);
}

void modItemUse_Roll_ResurrectSpot(ItemUseRollState& s) {
  s.UseStage = 190;
  const ItemUseDef& rule = Roll_Rule(s);
  if (rule.SetResurrectSpot != 0) Resurrect_Spot(s);
  if (rule.Drunk != 0) {
    PlayerRecord& p = Roll_User(s);
    p.DrunkPenalty = Add16(p.DrunkPenalty, rule.Drunk);
    if (p.DrunkPenalty < 0) p.DrunkPenalty = 0;
    modPlayer_Send_Skills(s.PlayerIndex);
  }
  // Stages 200 and 210 write the map: their changes go to the live map and show at once.
  Lift_World_Busy(s);
}
