/*
 * Runs one item use through a fixed order of stages that all share an ItemUseRollState. First it
 * checks that every argument names something, then checks the skill, stamina and burden, rolls,
 * and raises the difficulty for a trap. A roll below the difficulty takes the failure branch;
 * otherwise the success stages run, ending with Consume and SuccessXp. Each stage records
 * UseStage, so an exception caught in modItemUse_Roll is logged with the stage it reached and any
 * lifted World_Busy is put back. The returned Result is only what the stages set: 1 for a success,
 * a refusal, or a failure with an effect.
 */
#include "itemuse/item_use_roll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "items/map/trap_effects.h"
#include "itemuse/item_use_stages.h"
#include "itemuse/itemuse_defs.h"
#include "npcs/inn_rooms.h"
#include "platform/random.h"
#include "players/experience.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "world/terrain/mining_ore.h"
#include "world/view/effect_broadcasts.h"
#include "world/world_state.h"

namespace {

// Spot codes of an inventory slot: the old content taken off the client's
// pack, the new content shown.
constexpr std::int32_t kSlotWithdrawn = 3;
constexpr std::int32_t kSlotShown = 2;
constexpr std::int16_t kMiningProduct = -4;  // <MINING>

// Every message goes to the user's own connection.
void Tell(const ItemUseRollState& s, const std::string& text, std::int32_t colour) {
  Send_V_Text(Roll_User(s).ConnectionIndex, text, colour, 0);
}

void Send_Slot(const ItemUseRollState& s, std::int32_t slot, std::int32_t spot) {
  modItem_Send_Item(s.PlayerIndex, Roll_User(s).Inventory.at(slot), spot, slot);
}

// Burden stays the weight of what is carried, and never goes below nothing.
void Change_Burden(PlayerRecord& p, std::int64_t delta) {
  // Worked: burden 5 with a delta of -8 gives 0, never -3; the sum is done in 64 bits so large
  // deltas cannot wrap.
  p.Burden = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{p.Burden} + delta, 0, INT32_MAX));
}

std::int64_t Weight_Of(std::int16_t itemID, std::int64_t quantity) {
  // The product is taken in 64 bits, so a big stack of heavy items cannot overflow.
  return std::int64_t{ItemDefs.at(itemID).Burden} * quantity;
}

bool Trained(const ItemUseRollState& s, std::int16_t skill) { return Roll_User(s).Skill.at(skill).Trained != 0; }

// Every argument names something in its table, or the use ends at once,
// before anything is paid or changed.
void Check_Arguments(const ItemUseRollState& s) {
  // Each look-up below raises on a bad index, ending the use before anything is paid or changed.
  PlayerRecord& p = Roll_User(s);
  (void)Roll_Rule(s);
  // Tool 0 means the use is by hand, so there is no slot to check.
  if (s.ToolItem != 0) (void)p.Inventory.at(s.ToolItem);
  if (s.UseType == kUseItemOnPlayer) {
    (void)PlayerAt(s.FocusItem);
  } else {
    (void)Roll_Focus_Item(s);
  }
}

// --- Before the roll ---------------------------------------------------------------

bool modItemUse_Roll_CheckSkill(ItemUseRollState& s) {
  const ItemUseDef& rule = Roll_Rule(s);
  if (rule.Skill == 0 || Trained(s, rule.Skill)) return true;
  Tell(s, "Use Failed. This action requires the " + TrimBlanks(SkillDefs.at(rule.Skill).Name) + " skill to be trained.",
       3);
  s.Result = 1;
  return false;
}

bool modItemUse_Roll_StaminaCost(ItemUseRollState& s) {
  s.UseStage = 10;
  const ItemUseDef& rule = Roll_Rule(s);
  PlayerRecord& p = Roll_User(s);
  // Admins pay nothing, and a rule cost of 0 or less is free.
  if (rule.StaminaCost <= 0 || p.Admin != 0) return true;
  if (p.Stamina < rule.StaminaCost) {
    Tell(s, "Use failed. You need " + std::to_string(rule.StaminaCost) + " STAMINA.", 6);
    s.Result = 1;
    return false;
  }
  p.Stamina = Sub16(p.Stamina, rule.StaminaCost);
  return true;
}

bool modItemUse_Roll_Burden(ItemUseRollState& s) {
  s.UseStage = 20;
  const PlayerRecord& p = Roll_User(s);
  if (p.Admin != 0 || p.SuperAdmin != 0 || p.ConnectionIndex == NoConnection) return true;
  // Worked: MaxBurden 100 refuses at Burden 200 and lets 199 through; admins, super admins and
  // connectionless users are never refused.
  if (p.Burden < Mul32(2, p.MaxBurden)) return true;
  Tell(s, "Use failed. You are over burdened.", 6);
  s.Result = 1;
  return false;
}

// --- The roll ----------------------------------------------------------------------

void modItemUse_Roll_SkillRoll(ItemUseRollState& s) {
  s.UseStage = 30;
  const ItemUseDef& rule = Roll_Rule(s);
  if (rule.Skill != 0) {
    s.RollValue = modPlayer_Skill_Roll(s.PlayerIndex, rule.Skill);
    if (rule.UseItemSkillReq != 0) {
      // The item asks for its own skill: only the ore under a mining target makes it harder.
      if (rule.SuccessItem[0] == kMiningProduct)  // the first product
        s.Difficulty = modWorld_Mining_Map_Skill(s.TargetX, s.TargetY, s.PlayerIndex);
    } else {
      // Drawn evenly between SKILLMIN and SKILLMAX.
      const float r = static_cast<float>(platform::Rnd());
      const float spread = static_cast<float>(Sub16(rule.SkillMax, rule.SkillMin));
      // Worked: a draw of 0.5 with SKILLMIN 10 and SKILLMAX 30 gives difficulty 20.
      s.Difficulty = CInt16(r * spread + static_cast<float>(rule.SkillMin));
    }
    return;
  }
  // With no skill the roll is the draw times 100 against SKILLMIN, so a draw of 0 succeeds against
  // SKILLMIN 0 and fails against SKILLMIN 100.
  const float r = static_cast<float>(platform::Rnd());
  s.RollValue = CInt16(r * 100.0f);
  s.Difficulty = rule.SkillMin;
}

void modItemUse_Roll_DisarmTrap(ItemUseRollState& s) {
  s.UseStage = 40;
  if (Roll_Rule(s).DisarmTrap == 0 || !Roll_Has_Map_Focus(s)) return;
  s.Difficulty = Add16(s.Difficulty, Items.at(s.FocusItem).Data7);  // the trap's level
}

bool modItemUse_Roll_RenewInnRoom(ItemUseRollState& s) {
  s.UseStage = 60;
  if (Roll_Rule(s).RenewInnRoom == 0) return true;
  const ItemRecord* focus = Roll_Focus_Item(s);
  // The inn check gets the focus item's Data8, or 0 when the use has no item focus.
  if (!modMonster_Renew_Inn_Room(s.PlayerIndex, focus != nullptr ? focus->Data8 : 0)) {
    s.Result = 1;
    return false;
  }
  s.SkipSuccessMsg = true;  // the inn told the user
  return true;
}

// --- After a success ------------------------------------------------------------------

void Wear_Tool(ItemUseRollState& s) {
  PlayerRecord& p = Roll_User(s);
  ItemRecord& tool = p.Inventory.at(s.ToolItem);
  const ItemDef& def = ItemDefs.at(tool.ItemID);
  // A tool at 0 uses wears only if its definition gives it uses.
  const bool wears = tool.UsesLeft > 0 || (tool.UsesLeft == 0 && def.TotalUses > 0);
  if (!wears) return;  // below 0 uses never wear
  tool.UsesLeft = Sub16(tool.UsesLeft, 1);
  const std::string name = def.Name.Trimmed();
  if (tool.UsesLeft > 0) {
    // Worked: TotalUses 50 warns once, when UsesLeft reaches 5.
    if (tool.UsesLeft == static_cast<std::int16_t>(std::floor(def.TotalUses * 0.1)))
      Tell(s, "Your " + name + " is almost all used up", 16);
    return;
  }
  Tell(s, "The " + name + " has been used up", 16);
  const std::int16_t broken = def.BreakID;
  const std::int16_t worn = tool.ItemID;
  // A single unit with a break form is changed in place into that form with its full uses; the
  // burden changes by the difference in weight.
  if (tool.Quantity == 1 && broken > 0) {
    Send_Slot(s, s.ToolItem, kSlotWithdrawn);
    const std::int16_t uses = ItemDefs.at(broken).TotalUses;
    tool.ItemID = broken;
    tool.UsesLeft = uses;
    Change_Burden(p, Weight_Of(broken, 1) - Weight_Of(worn, 1));
    Send_Slot(s, s.ToolItem, kSlotShown);
  } else if (tool.Quantity == 1) {
    // A single unit with no break form leaves the pack.
    Send_Slot(s, s.ToolItem, kSlotWithdrawn);
    modItem_Remove_From_Player(s.PlayerIndex, s.ToolItem, -1, -1, 0);
  } else if (tool.Quantity > 1) {
    // The next unit of the stack starts whole; the worn one leaves the pack.
    tool.Quantity = Sub32(tool.Quantity, 1);
    tool.UsesLeft = def.TotalUses;
    Change_Burden(p, -Weight_Of(worn, 1));
    Send_Slot(s, s.ToolItem, kSlotShown);
    if (broken > 0) {
      // The broken form is made as a pool item, copied into the pack and then deleted from the
      // pool, so only the pack copy remains.
      const std::int32_t made = modItem_Create_Item(broken, 0);
      if (made > 0) {
        const ItemRecord copy = Items.at(made);
        const std::int16_t slot = modItem_Add_To_Player(s.PlayerIndex, copy, -1, -1);
        if (slot >= 1) Send_Slot(s, slot, kSlotShown);
        modItem_Del_Item(made, 0);
      }
    }
  }
}

void modItemUse_Roll_Consume(ItemUseRollState& s) {
  s.UseStage = 260;
  // A tool slot of 0 (by hand) or a KeepTool flag set by an earlier stage leaves the tool as it
  // is.
  if (s.ToolItem > 0 && !s.KeepTool) Wear_Tool(s);
  if (s.SkipSuccessMsg) return;
  const std::string message = Roll_Rule(s).SuccessMsg.Trimmed();
  // A message of "0" in the rule means the default text.
  Tell(s, message != "0" ? message : "Use item successful.", 8);
}

void modItemUse_Roll_SuccessXp(ItemUseRollState& s) {
  s.UseStage = 270;
  const ItemUseDef& rule = Roll_Rule(s);
  if (!s.SkipSuccessXp && Trained(s, rule.Skill)) {
    // The experience is the difficulty when the item asks for its own skill, otherwise
    // SKILLXPSUCCESS; the character gets half, so 8 gives 4.
    const std::int16_t xp = rule.UseItemSkillReq != 0 ? s.Difficulty : rule.SkillXpSuccess;
    modPlayer_Raise_Exp(s.PlayerIndex, CInt32(xp / 2.0));
    modPlayer_Raise_Skill_Exp(s.PlayerIndex, rule.Skill, xp, 0);
  }
  if (rule.Animation > 0) {
    const PlayerRecord& p = Roll_User(s);
    modMisc_Send_Animation(rule.Animation, p.Xpos, p.Ypos, p.Zpos, 0);
  }
  s.Result = 1;
}

// --- After a failure ------------------------------------------------------------------

void Fail_Map_Focus(ItemUseRollState& s, std::int16_t failed) {
  ItemRecord& focus = Items.at(s.FocusItem);
  const std::int16_t x = focus.Xpos, y = focus.Ypos, z = focus.Zpos;
  // The item is updated at its place before it changes form, count or existence.
  modItem_Update_Item(s.FocusItem, x, y, z, 0);
  if (failed > 0) {
    // A positive FailedFocus names the item the focus becomes; a negative one takes away one unit,
    // or the whole item when only one is left.
    focus.ItemID = failed;
  } else if (focus.Quantity > 1) {
    focus.Quantity = Sub32(focus.Quantity, 1);  // "lose one unit" names no item to become
  } else {
    modItem_Del_Item(s.FocusItem, 0);
    return;
  }
  modItem_Announce_Item(s.FocusItem, x, y, z, -1, 0);
}

void Fail_Pack_Focus(ItemUseRollState& s, std::int16_t failed) {
  // Only a FailedFocus below 1 acts on a pack focus.
  if (failed > 0) return;
  PlayerRecord& p = Roll_User(s);
  ItemRecord& focus = p.Inventory.at(s.FocusItem);
  Send_Slot(s, s.FocusItem, kSlotWithdrawn);
  // When the stack is exactly the quantity the rule uses, the whole stack goes; otherwise one unit
  // and its weight are taken off.
  if (Roll_Rule(s).ItemFocusQty == focus.Quantity) {
    modItem_Remove_From_Player(s.PlayerIndex, s.FocusItem, -1, -1, 0);
    return;
  }
  Change_Burden(p, -Weight_Of(focus.ItemID, 1));
  focus.Quantity = Sub32(focus.Quantity, 1);
  Send_Slot(s, s.FocusItem, kSlotShown);
}

void Fail_Tool(ItemUseRollState& s, std::int16_t failed) {
  PlayerRecord& p = Roll_User(s);
  ItemRecord& tool = p.Inventory.at(s.ToolItem);
  // A FailedTool below 1 takes the whole stack out of the pack.
  if (failed < 1) {
    Send_Slot(s, s.ToolItem, kSlotWithdrawn);
    modItem_Remove_From_Player(s.PlayerIndex, s.ToolItem, -1, -1, 0);  // the whole stack is lost
    return;
  }
  // The whole stack turns into the failed form, so its whole weight changes.
  const std::int64_t before = Weight_Of(tool.ItemID, tool.Quantity);
  const std::int64_t after = Weight_Of(failed, tool.Quantity);
  Send_Slot(s, s.ToolItem, kSlotWithdrawn);
  tool.ItemID = failed;
  Send_Slot(s, s.ToolItem, kSlotShown);
  Change_Burden(p, after - before);
}

void modItemUse_Roll_Failure(ItemUseRollState& s) {
  s.UseStage = 290;
  const ItemUseDef& rule = Roll_Rule(s);
  // A use on a square or on a player has no item focus to act on.
  const bool itemFocus = s.UseType != kUseItemOnMap && s.UseType != kUseItemOnPlayer;
  if (rule.FailedFocus != 0) {
    if (itemFocus) {
      if (Roll_Has_Map_Focus(s)) Fail_Map_Focus(s, rule.FailedFocus);
      else Fail_Pack_Focus(s, rule.FailedFocus);
    }
    // Result becomes 1 only when some failure effect applies; a plain failure leaves it as it was,
    // which the stage tests see as 0.
    s.Result = 1;
  }
  if (rule.FailedTool != 0) {
    Fail_Tool(s, rule.FailedTool);
    s.Result = 1;
  }
  const PlayerRecord& p = Roll_User(s);
  // Failure products are numbered 1 to 10 and stored from index 0; each is placed at the user's
  // feet.
  for (int i = 1; i <= 10; ++i) {
    const auto n = static_cast<std::size_t>(i - 1);
    if (rule.FailedItem[n] > 0)
      modItem_Place_Item(rule.FailedItem[n], p.Xpos, p.Ypos, p.Zpos, rule.FailedItemQty[n], 0, 1, -1);
  }
  if (rule.FailedDamage > 0) {
    Tell(s, "Your failed actions hurt you for " + std::to_string(rule.FailedDamage), 3);
    modPlayer_Reduce_Life(s.PlayerIndex, rule.FailedDamage, -1, 0);
    s.Result = 1;
  }
  if (rule.DisarmTrap != 0) {
    // A trap goes off only for a map item focus, not for a bare square.
    if (Roll_Has_Map_Focus(s) && s.UseType != kUseItemOnMap) modItem_Trap_Effect(s.PlayerIndex, s.FocusItem, -1, -1);
    s.Result = 1;
  }
  const std::string message = rule.FailedMsg.Trimmed();
  Tell(s, message != "0" ? message : "Use item failed.", 7);
  if (Trained(s, rule.Skill)) {
    const std::int16_t xp = rule.UseItemSkillReq != 0 ? s.Difficulty : rule.SkillXpSuccess;
    // A failure earns a quarter of the success experience: 8 gives 2.
    modPlayer_Raise_Skill_Exp(s.PlayerIndex, rule.Skill, CInt16(xp * 0.25), 0);
  }
}

void Run_Stages(ItemUseRollState& s) {
  // Checked first, so a bad index ends the use before any stamina is paid.
  Check_Arguments(s);
  if (!modItemUse_Roll_CheckSkill(s)) return;
  if (!modItemUse_Roll_StaminaCost(s)) return;
  if (!modItemUse_Roll_Burden(s)) return;
  modItemUse_Roll_SkillRoll(s);
  modItemUse_Roll_DisarmTrap(s);
  s.UseStage = 50;
  // A roll equal to the difficulty succeeds; only a lower roll takes the failure branch.
  if (s.RollValue < s.Difficulty) {
    modItemUse_Roll_Failure(s);
    s.UseStage = 300;
    return;
  }
  // A refused inn renewal ends the use with Result 1 and none of the effects.
  if (!modItemUse_Roll_RenewInnRoom(s)) return;
  s.UseStage = 70;
  if (Roll_Rule(s).SuccessFocus != 0) modItemUse_Roll_SuccessFocus(s);
  modItemUse_Roll_SuccessTool(s);
  modItemUse_Roll_Products(s);
  modItemUse_Roll_FocusData(s);
  modItemUse_Roll_LockFocus(s);
  modItemUse_Roll_KeyFocus(s);
  modItemUse_Roll_PkChange(s);
  modItemUse_Roll_ResetArmor(s);
  modItemUse_Roll_Writing(s);
  modItemUse_Roll_ResurrectSpot(s);
  modItemUse_Roll_TriggerDigAim(s);
  modItemUse_Roll_Terrain(s);
  modItemUse_Roll_FirstAid(s);
  modItemUse_Roll_WaterTame(s);
  modItemUse_Roll_Warp(s);
  // Consume comes after every effect stage, so the tool wears only once the use has fully taken
  // effect, and SuccessXp then sets Result 1.
  modItemUse_Roll_Consume(s);
  modItemUse_Roll_SuccessXp(s);
  s.UseStage = 300;
}

}  // namespace

PlayerRecord& Roll_User(const ItemUseRollState& s) { return PlayerAt(s.PlayerIndex); }
const ItemUseDef& Roll_Rule(const ItemUseRollState& s) { return ItemUseDefs.at(s.UseIndex); }

// A bare square counts as a map focus; its FocusItem is the empty pool entry 0.
bool Roll_Has_Map_Focus(const ItemUseRollState& s) {
  return s.UseType == kUseItemOnMapItem || s.UseType == kUseItemOnMap || s.UseType == kUseHandOnMapItem;
}

// The focus is null only for a use on a player, whose FocusItem is a player slot.
ItemRecord* Roll_Focus_Item(const ItemUseRollState& s) {
  if (Roll_Has_Map_Focus(s)) return &Items.at(s.FocusItem);
  if (s.UseType == kUseItemOnItem || s.UseType == kUseHandOnItem) return &Roll_User(s).Inventory.at(s.FocusItem);
  return nullptr;
}

void Lift_World_Busy(ItemUseRollState& s) {
  // Lifts the flag only when it is set, and only once per use, so the first value kept is the one
  // restored.
  if (World_Busy == 0 || s.WorldBusyLifted) return;
  s.WorldBusyWas = World_Busy;
  s.WorldBusyLifted = true;
  World_Busy = 0;
}

void Restore_World_Busy(ItemUseRollState& s) {
  if (!s.WorldBusyLifted) return;
  World_Busy = s.WorldBusyWas;
  s.WorldBusyLifted = false;
}

void ItemUse_Roll_Error_Exit(ItemUseRollState& s, const std::string& description) {
  // Gives lines such as "Error_modItemUse_Roll : Overflow : stage 210", then puts World_Busy back.
  LogErrorLine("Error_modItemUse_Roll : " + description + " : stage " + std::to_string(s.UseStage));
  Restore_World_Busy(s);
}

std::int16_t modItemUse_Roll(std::int16_t& PlayerIndex, std::int16_t& UseIndex, std::int16_t& UseType,
                             std::int32_t& ToolItem, std::int32_t& FocusItem, std::int16_t TargetX,
                             std::int16_t TargetY, std::int16_t Data1, std::int16_t Data2, std::int16_t Data3,
                             std::int16_t Data4) {
  ItemUseRollState s{PlayerIndex, UseIndex, UseType, ToolItem, FocusItem, TargetX, TargetY, Data1, Data2, Data3, Data4};
  try {
    Run_Stages(s);
  } catch (...) {
    ItemUse_Roll_Error_Exit(s, CurrentErrorDescription());
  }
  return s.Result;
}
