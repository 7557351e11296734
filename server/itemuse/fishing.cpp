// Fishing: a pole from the pack cast onto a water cell. Whether a fish bites,
// which one, whether it is landed, where the catch goes, how the pole wears
// and what the angler learns.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_draws.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_services.h"
#include "platform/random.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "world/water/fish_areas.h"
#include "world/world_maps.h"

namespace {

constexpr std::int32_t kSlotShown = 2;
constexpr std::int32_t kSlotWithdrawn = 3;
constexpr std::int16_t kGroundSearchRadius = 2;

// Water classes as the fish lists know them.
constexpr std::int16_t kShallow = 1, kMedium = 3, kDeep = 5;

std::int16_t Depth_Class(int depth) {
  if (depth <= 10) return kShallow;
  if (depth <= 20) return kMedium;
  return kDeep;
}

// The pole's FISHDEPTH code against the water under the line.
bool Pole_Works_At(std::int16_t code, int depth) {
  switch (code) {
    case 0:
      return true;  // ALL
    case 1:
      return depth <= 10;  // SHALLOW
    case 2:
      return depth <= 20;  // SHALLOW/MEDIUM
    case 3:
      return depth >= 11 && depth <= 20;  // MEDIUM
    case 4:
      return depth >= 11;  // MEDIUM/DEEP
    case 5:
      return depth >= 21;  // DEEP
    default:
      return false;
  }
}

std::int16_t Half(std::int32_t v) { return CInt16(v / 2.0); }

struct Cast {
  std::int16_t index;
  std::int32_t slot;
  std::int16_t x, y;
  const ItemUseDef& rule;

  PlayerRecord& Angler() const { return Player.at(index); }
  ItemRecord& Pole() const { return Angler().Inventory.at(slot); }
  void Tell(const std::string& text, std::int32_t colour) const {
    Send_V_Text(Angler().ConnectionIndex, text, colour, 0);
  }
  void Send_Pole(std::int32_t spot) const { modItem_Send_Item(index, Pole(), spot, slot); }
};

// The refusals come before anything changes; the stamina is taken last.
bool May_Cast(const Cast& c, int depth) {
  if (!Pole_Works_At(ItemDefs.at(c.Pole().ItemID).FishDepth, depth)) {
    c.Tell("Use failed. This pole is not usable with this water depth.", 6);
    return false;
  }
  PlayerRecord& p = c.Angler();
  if (p.Skill.at(c.rule.Skill).Trained == 0) {
    c.Tell(
        "Use Failed. This action requires the " + TrimBlanks(SkillDefs.at(c.rule.Skill).Name) + " skill to be trained.",
        3);
    return false;
  }
  if (c.rule.StaminaCost > 0 && p.Admin == 0) {
    if (p.Stamina < c.rule.StaminaCost) {
      c.Tell("Use failed. You need " + std::to_string(c.rule.StaminaCost) + " STAMINA.", 6);
      return false;
    }
    p.Stamina = Sub16(p.Stamina, c.rule.StaminaCost);
  }
  return true;
}

// A longer cast reaches less troubled water: five points more per cell.
bool Bites(const Cast& c) {
  const PlayerRecord& p = c.Angler();
  const std::int32_t dist = modMisc_Dist(p.Xpos, p.Ypos, c.x, c.y);
  const auto r = static_cast<std::int32_t>(RoundHalfEven(platform::Rnd() * 100));
  if (!modWorld_FishArea_Chance(c.x, c.y)) return false;
  return 5 * dist + c.rule.SkillMin >= r;
}

void No_Bite(const Cast& c) {
  c.Tell("You did not get a bite. (Hint: This area might be overfished.)", 4);
  modPlayer_Raise_Skill_Exp(c.index, c.rule.Skill, Half(c.rule.SkillXpSuccess), 0);
  if (ItemDefs.at(c.Pole().ItemID).DegradeItem != 0) c.Pole().DegradeCount = Add16(c.Pole().DegradeCount, 1);
}

// Over-burdened, the catch lies just north of the angler, his for a while.
void Catch_To_Ground(const Cast& c, std::int16_t fish, std::int32_t quantity) {
  const PlayerRecord& p = c.Angler();
  c.Tell("Cannot hold item. You are over burdened. Fish placed on the ground.", 6);
  const std::int32_t placed =
      modItem_Place_Item(fish, p.Xpos, Sub16(p.Ypos, 1), p.Zpos, quantity, 0, kGroundSearchRadius, -1);
  if (placed <= 0) return;
  ItemRecord& item = Items.at(placed);
  item.OwnerUUID = p.UUID;
  item.OwnerDegradeCount = Half(Settings.LOOTTIMETOLIVE);
}

// The pack has no room: modItem_Add_To_Player has already laid the fish on
// the ground and said so, so nothing more is placed here.
void Catch_To_Pack(const Cast& c, std::int16_t fish, std::int32_t quantity) {
  const std::int32_t made = modItem_Create_Item(fish, 0);
  if (made <= 0) return;
  Items.at(made).Quantity = quantity;
  const ItemRecord copy = Items.at(made);
  const std::int16_t got = modItem_Add_To_Player(c.index, copy, -1, 0);
  if (got >= 1 && got <= 50) modItem_Send_Item(c.index, c.Angler().Inventory.at(got), kSlotShown, got);
  modItem_Del_Item(made, 0);
}

void Bite(const Cast& c, std::int16_t fish) {
  const ItemDef& def = ItemDefs.at(fish);
  const std::int16_t roll = modPlayer_Skill_Roll(c.index, c.rule.Skill);
  const std::string name = def.Name.Trimmed();
  const std::int16_t needed = def.SkillReq;
  if (roll < needed) {
    c.Tell("You got a bite but you failed to reel in the " + name + " !!!", 17);
    modPlayer_Raise_Exp(c.index, Half(c.rule.SkillXpSuccess));
    modPlayer_Raise_Skill_Exp(c.index, c.rule.Skill, c.rule.SkillXpSuccess, 0);
    return;
  }
  modWorld_FishArea_Catch(c.x, c.y);
  c.Tell("You caught a " + name + " !!!", 14);
  const std::int32_t quantity = c.rule.SuccessItemQty[0];
  if (!modItem_Check_Burden(c.index, 0, 0, 0, 0)) {
    Catch_To_Ground(c, fish, quantity);
  } else {
    Catch_To_Pack(c, fish, quantity);
  }
  const std::int32_t earned = std::int32_t{c.rule.SkillXpSuccess} + needed;
  modPlayer_Raise_Exp(c.index, CInt32(earned / 2.0));
  modPlayer_Raise_Skill_Exp(c.index, c.rule.Skill, CInt16(earned), 0);
}

// Bait is spent on any bite: the pole becomes what its definition degrades to.
void Spend_Bait(const Cast& c) {
  const std::int16_t degraded = ItemDefs.at(c.Pole().ItemID).DegradeItem;
  if (degraded == 0) return;
  c.Pole().ItemID = degraded;
  c.Pole().DegradeCount = 0;
  c.Send_Pole(kSlotShown);
}

// One use off the pole; false when the stats were sent on the way. A pole
// without uses left (0 or below) never wears.
bool Wear_Pole(const Cast& c) {
  ItemRecord& pole = c.Pole();
  if (pole.UsesLeft < 1) return true;
  pole.UsesLeft = Sub16(pole.UsesLeft, 1);
  const ItemDef& def = ItemDefs.at(pole.ItemID);
  const std::string name = def.Name.Trimmed();
  if (pole.UsesLeft <= 0) {
    c.Tell("The " + name + " has been used up", 16);
    if (pole.Quantity == 1) {
      c.Send_Pole(kSlotWithdrawn);
      modItem_Remove_From_Player(c.index, c.slot, -1, -1, 0);
    } else {
      pole.Quantity = Sub32(pole.Quantity, 1);
      pole.UsesLeft = def.TotalUses;
      // The used-up pole is gone from the stack: its weight goes with it.
      PlayerRecord& p = PlayerAt(c.index);
      p.Burden = static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{p.Burden} - def.Burden, 0));
      c.Send_Pole(kSlotShown);
    }
    modPlayer_Send_Stats(c.index);
    return false;
  }
  if (pole.UsesLeft == static_cast<std::int16_t>(std::floor(def.TotalUses * 0.1)))
    c.Tell("Your " + name + " is almost all used up", 16);
  return true;
}

std::int16_t Fish(std::int16_t index, std::int32_t slot, std::int16_t x, std::int16_t y, std::int16_t useID,
                  std::int16_t& result) {
  const Cast c{index, slot, x, y, ItemUseDefs.at(useID)};
  if (c.rule.Skill == 0) return result = 1;
  const int depth = SurfaceWater.at(x, y);
  if (!May_Cast(c, depth)) return result = 1;
  std::int16_t fish = 0;
  if (Bites(c)) fish = modItem_Get_Fish(Depth_Class(depth));
  if (fish == 0) {
    // Also a bite whose draw found no fish: nothing comes out of the water.
    No_Bite(c);
    result = 0;
  } else {
    Bite(c, fish);
    Spend_Bait(c);
    result = 1;
  }
  if (Wear_Pole(c)) modPlayer_Send_Stats(index);
  return result;
}

}  // namespace

std::int16_t modItemUse_Fish(std::int16_t Index, std::int32_t ToolSlot, std::int16_t x, std::int16_t y,
                             std::int16_t UseID) {
  std::int16_t result = 0;
  Guard("modItemUse_Fish", [&] { Fish(Index, ToolSlot, x, y, UseID, result); });
  return result;
}
