// The stages of a successful use that change other items and the map:
// triggers, digging, aim and mortar shots, then raised and lowered ground
// and laid surfaces.
#include <string>

#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/item_use_stages.h"
#include "itemuse/itemuse_defs.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "world/explosions.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/ground_height.h"
#include "world/underground/cave_ins.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

constexpr std::int32_t kAimColour = 7;
constexpr std::uint8_t kDug = 1;
constexpr std::int16_t kUnderground = 1;

// The record a trigger or an aim acts on: the map item for the map kinds
// (the empty pool entry 0 for a square), the pack slot for the pack kinds;
// none for a use on a player, whose focus number names his slot.
ItemRecord* Trigger_Focus(const ItemUseRollState& s) {
  if (s.UseType == kUseItemOnPlayer || s.FocusItem == -1) return nullptr;
  return Roll_Focus_Item(s);
}

void Fire_Item(std::int32_t i) {
  ItemRecord& item = Items.at(i);
  const std::int16_t becomes = ItemDefs.at(item.ItemID).TriggerID;
  if (becomes >= 1) {
    item.ItemID = becomes;
  } else if (Settings.TRIBUNALRULES == 0) {
    // An item holding two forms in its data swaps between them at each firing.
    if (item.Data1 > 0 && item.Data1 != item.ItemID) item.ItemID = item.Data1;
    else if (item.Data2 > 0) item.ItemID = item.Data2;
  }
  item.DegradeCount = 0;
  modItem_Announce_Item(i, item.Xpos, item.Ypos, item.Zpos, -1, 0);
}

void Fire_Trigger(const ItemUseRollState& s) {
  const ItemRecord* focus = Trigger_Focus(s);
  if (focus == nullptr) return;
  const std::int16_t trigger = focus->TriggerID;
  if (trigger <= 0) return;
  // An item in the pack is no pool entry, so nothing is skipped for it.
  const std::int32_t self = Roll_Has_Map_Focus(s) ? s.FocusItem : -1;
  // One pass over the whole pool: nothing indexes items by trigger number.
  std::int32_t i = Items.Lower();
  for (const ItemRecord& item : Items) {
    if (item.TriggerID == trigger && item.ItemID != 0 && i != self) Fire_Item(i);
    ++i;
  }
}

void Dig(const ItemUseRollState& s) {
  const PlayerRecord& p = Roll_User(s);
  if (p.Zpos != kUnderground) return;
  Grass_Map.at(s.TargetX, s.TargetY, kUnderground) = kDug;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy)
      Update_Under_Background_Map(S16(s.TargetX + dx), S16(s.TargetY + dy), kUnderground);
  }
  modWorld_Send_Update(s.TargetX, s.TargetY, kUnderground, 0);
  modWorld_Check_CaveIn(p.Xpos, p.Ypos);
}

void Set_Aim(const ItemUseRollState& s) {
  ItemRecord* focus = Trigger_Focus(s);
  if (focus == nullptr) return;
  focus->Data1 = s.Data1;
  focus->Data2 = s.Data2;
  Send_V_Text(Roll_User(s).ConnectionIndex,
              "Direction:" + std::to_string(s.Data1) + "  Angle:" + std::to_string(s.Data2), kAimColour, 0);
}

// A mortar stands on the map: a pack item or a square has none to fire.
void Fire_Mortar(const ItemUseRollState& s) {
  if (s.UseType != kUseItemOnMapItem && s.UseType != kUseHandOnMapItem) return;
  const ItemUseDef& rule = Roll_Rule(s);
  const std::int16_t roll = modPlayer_Skill_Roll(s.PlayerIndex, SkillTrajectory);
  const std::int16_t accuracy = CInt16(roll / 20.0);
  if (accuracy > 0) modPlayer_Raise_Skill_Exp(s.PlayerIndex, SkillTrajectory, rule.SkillXpSuccess, 0);
  const ItemRecord& mortar = Items.at(s.FocusItem);
  modMisc_Mortar(mortar.Xpos, mortar.Ypos, mortar.Data1, mortar.Data2, rule.MortarSpeed, accuracy, rule.MortarDamage,
                 s.PlayerIndex);
}

void Lay_Surface(const ItemUseRollState& s) {
  const ItemUseDef& rule = Roll_Rule(s);
  const std::int16_t level = Roll_User(s).Zpos;
  if (level == 0) {
    Grass_Map.at(s.TargetX, s.TargetY, 0) = CByte(rule.SurfaceGround);
  } else if (rule.SurfaceUnderground > 0) {
    Grass_Map.at(s.TargetX, s.TargetY, level) = CByte(rule.SurfaceUnderground);
  }
  modWorld_Update_Background(s.TargetX, s.TargetY, level);
  modWorld_Send_Update(s.TargetX, s.TargetY, level, 0);
}

}  // namespace

void modItemUse_Roll_TriggerDigAim(ItemUseRollState& s) {
  s.UseStage = 200;
  const ItemUseDef& rule = Roll_Rule(s);
  if (rule.Trigger != 0) Fire_Trigger(s);
  if (rule.DigUnderground != 0) Dig(s);
  if (rule.SetAim != 0) Set_Aim(s);
  if (rule.MortarSpeed > 0) Fire_Mortar(s);
}

void modItemUse_Roll_Terrain(ItemUseRollState& s) {
  s.UseStage = 210;
  const ItemUseDef& rule = Roll_Rule(s);
  const std::int16_t level = Roll_User(s).Zpos;
  if (rule.RaiseLand != 0) {
    std::int16_t step = 1;
    modWorld_Raise(s.TargetX, s.TargetY, 1, step, -1);
    modWorld_Send_Update(s.TargetX, s.TargetY, level, 0);
  }
  if (rule.LowerLand != 0) {
    std::int16_t step = 1;
    modWorld_Lower(s.TargetX, s.TargetY, 1, step, -1, -1);
    modWorld_Send_Update(s.TargetX, s.TargetY, level, 0);
  }
  if (rule.SurfaceGround > 0) Lay_Surface(s);
  Restore_World_Busy(s);
}
