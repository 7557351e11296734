/*
 * Eats one food item from a pack slot. Use_Eat refuses anything not of the food class and applies
 * every effect of the definition to the player record in turn. It then sends one line per effect
 * that took hold, uses up one of the stack and sends the stats. All record changes happen before
 * any text goes out, and the item is taken only after every effect. Clamp16 narrows wide sums into
 * the record's 16-bit fields, and Restore caps a gain and reports what actually took effect, so
 * the texts show real amounts.
 */
#include <array>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/text.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried/use_kinds.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/map/item_messages.h"
#include "players/body_temperature.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"
#include "players/skills/skills_send.h"
#include "world/view/view_window.h"

namespace {

constexpr std::int32_t kEatColour = 8;
constexpr std::int32_t kPoisonColour = 3;
constexpr std::int32_t kFullColour = 7;
constexpr std::int32_t kStealthVisionCap = 32000;
// This is the highest skill number a food may name as its bonus skill; 0 names none.
constexpr int kLastSkill = 50;

// The upper bound is high, but the lower bound is always INT16_MIN, so a negative sum stays
// negative. Clamp16(40000) gives 32767, and Clamp16(50, 30) gives 30.
std::int16_t Clamp16(std::int64_t v, std::int64_t high = INT16_MAX) {
  if (v > high) v = high;
  if (v < INT16_MIN) v = INT16_MIN;
  return static_cast<std::int16_t>(v);
}

void Say(std::int16_t Index, const std::string& text, std::int32_t colour = kEatColour) {
  Send_V_Text(PlayerAt(Index).ConnectionIndex, text, colour, 0);
}

// Raises value by gain up to its maximum; what it actually rose by.
std::int32_t Restore(std::int16_t& value, std::int16_t maximum, std::int16_t gain) {
  // A zero or negative gain changes nothing, so food never lowers life, stamina or mana.
  if (gain <= 0) return 0;
  const std::int32_t raised = std::int32_t{value} + gain;
  // With value 90, maximum 100 and gain 25, the sum is 115, so value becomes 100 and 25 - 15 = 10
  // is returned. A value already above the maximum is set to the maximum, and 0 is returned.
  if (raised > maximum) {
    const std::int32_t got = gain - (raised - maximum);
    value = maximum;
    return got > 0 ? got : 0;
  }
  value = static_cast<std::int16_t>(raised);
  return gain;
}

// Sets each attribute bonus the food gives; the names of those set, as one text.
std::string Attribute_Bonuses(PlayerRecord& p, const ItemDef& def) {
  // Member pointers pair each definition bonus with the player's bonus and its timer, so one loop
  // serves all five attributes.
  struct Attribute {
    std::int16_t ItemDef::*given;
    std::int16_t PlayerRecord::*bonus;
    std::int16_t PlayerRecord::*time;
    const char* name;
  };
  static constexpr std::array<Attribute, 5> kAttributes{{
      {&ItemDef::StrengthBonus, &PlayerRecord::StrengthBonus, &PlayerRecord::StrengthBonusTime, "STRENGTH"},
      {&ItemDef::DexterityBonus, &PlayerRecord::DexterityBonus, &PlayerRecord::DexterityBonusTime, "DEXTERITY"},
      {&ItemDef::QuicknessBonus, &PlayerRecord::QuicknessBonus, &PlayerRecord::QuicknessBonusTime, "QUICKNESS"},
      {&ItemDef::IntelligenceBonus, &PlayerRecord::IntelligenceBonus, &PlayerRecord::IntelligenceBonusTime,
       "INTELLIGENCE"},
      {&ItemDef::WisdomBonus, &PlayerRecord::WisdomBonus, &PlayerRecord::WisdomBonusTime, "WISDOM"},
  }};
  std::string list;
  for (const Attribute& a : kAttributes) {
    // Only positive bonuses are applied. Each replaces the current bonus rather than adding to it,
    // and restarts its time at BonusCount.
    if (def.*a.given <= 0) continue;
    p.*a.bonus = def.*a.given;
    p.*a.time = def.BonusCount;
    if (!list.empty()) list.append(" and ");
    list.append(a.name);
  }
  return list;
}

void Skill_Bonus(std::int16_t Index, const ItemDef& def) {
  if (def.SkillIDBonus == 0) return;
  PlayerRecord& p = PlayerAt(Index);
  SkillEntry& skill = p.Skill.at(def.SkillIDBonus);
  const std::string name = TrimBlanks(SkillDefs.at(def.SkillIDBonus).Name);
  // An untrained skill gets only a refusal line. Use_Eat goes on, so the food is still eaten and
  // its other effects are kept.
  if (skill.Trained != 0) {
    skill.Bonus = def.SkillBonus;
    skill.BonusTime = def.BonusCount;
    modPlayer_Send_Skills(Index);
    Say(Index, std::string("Your ").append(name).append(" skill gets a temporary bonus"));
  } else {
    Say(Index, std::string("You must have ").append(name).append(" trained to get a bonus"), kUseRefusalColour);
  }
}

void Use_Up_One(std::int16_t Index, std::int32_t Slot, const ItemDef& def) {
  PlayerRecord& p = PlayerAt(Index);
  ItemRecord& item = p.Inventory.at(Slot);
  // The last one of a stack is removed from the slot. Otherwise the quantity drops by one and the
  // burden drops by the definition's burden, not below 0.
  if (item.Quantity <= 1) {
    modItem_Send_Item(Index, item, kUseTake, Slot);
    modItem_Remove_From_Player(Index, Slot, -1, -1, 0);
    return;
  }
  item.Quantity -= 1;
  const std::int32_t burden = p.Burden - def.Burden;
  p.Burden = burden > 0 ? burden : 0;
  modItem_Send_Item(Index, item, kUsePut, Slot);
}

}  // namespace

void Use_Eat(std::int16_t Index, std::int32_t Slot) {
  PlayerRecord& p = PlayerAt(Index);
  const ItemRecord& item = p.Inventory.at(Slot);
  // An equalized player gets no answer and keeps the food.
  if (p.Equalized != 0) return;
  const ItemDef& def = ItemDefOrBlank(item.ItemID);
  if (def.Class != ItemClassFood) {
    Say(Index, "You cannot eat this item!", kUseRefusalColour);
    return;
  }
  // A bad skill number would otherwise stop the eat half-way: the effects
  // taken, the food kept, and the same food good for them again.
  if (def.SkillIDBonus < 0 || def.SkillIDBonus > kLastSkill) RaiseError(ErrorKind::SubscriptOutOfRange);

  const std::int32_t foodCap = Settings.MAXPLAYERFOOD;
  const std::int32_t waterCap = Settings.MAXPLAYERWATER;
  // The sum is taken in 32 bits so the int16 Food cannot wrap. For example, Food 95 plus 10
  // against a cap of 100 gives 105, so "You are full" is sent and Food becomes 100.
  std::int32_t food = std::int32_t{p.Food} + def.Food;
  if (food > foodCap) {
    Say(Index, "You are full", kFullColour);
    food = foodCap;
  }
  p.Food = Clamp16(food);
  // The sign of Coolness chooses between cold and warmth, so a Coolness of -15 raises Warmth by
  // 15. Both are capped at MAXPLAYERWATER.
  const bool cooled = def.Coolness > 0;
  const bool warmed = def.Coolness < 0;
  if (cooled) p.Cold = Clamp16(std::int64_t{p.Cold} + def.Coolness, waterCap);
  if (warmed) p.Warmth = Clamp16(std::int64_t{p.Warmth} - def.Coolness, waterCap);
  std::int32_t poisoned = 0;
  if (def.PoisonDamage > 0) {
    p.Poison = Clamp16(std::int64_t{p.Poison} + def.PoisonDamage);
    poisoned = def.PoisonDamage;
  }
  std::int32_t cured = 0;
  // Poison 8 with a cure of 20 reports 8 cured and leaves 0, while poison 30 reports 20 and leaves
  // 10. The food's own poison was added just before, so a food with both cures its own poison too.
  if (def.PoisonCure > 0) {
    const std::int32_t left = std::int32_t{p.Poison} - def.PoisonCure;
    cured = left < 0 ? p.Poison : def.PoisonCure;
    p.Poison = Clamp16(left < 0 ? 0 : left);
  }
  const std::int32_t life = Restore(p.Life, p.MaxLife, def.FoodLife);
  const std::int32_t stamina = Restore(p.Stamina, p.MaxStamina, def.FoodStamina);
  const std::int32_t mana = Restore(p.Mana, p.MaxMana, def.FoodMana);
  std::int32_t vision = 0;
  if (def.StealthVision > 0) {
    p.StealthVision = Clamp16(std::int64_t{p.StealthVision} + def.StealthVision, kStealthVisionCap);
    vision = def.StealthVision;
  }
  const std::string attributes = Attribute_Bonuses(p, def);
  Skill_Bonus(Index, def);

  Say(Index, std::string("You eat ").append(def.Name.Trimmed()));
  if (poisoned > 0) Say(Index, std::string("You are poisoned for ").append(std::to_string(poisoned)), kPoisonColour);
  if (cured > 0) Say(Index, std::string("You are cured for ").append(std::to_string(cured)));
  if (life > 0) Say(Index, std::string("You restore ").append(std::to_string(life)).append(" LIFE"));
  if (stamina > 0) Say(Index, std::string("You restore ").append(std::to_string(stamina)).append(" STAMINA"));
  if (mana > 0) Say(Index, std::string("You restore ").append(std::to_string(mana)).append(" MANA"));
  if (cooled) {
    Say(Index, "You cool off a bit.");
    modPlayer_Temp_Effect(Index, -1);
  }
  if (warmed) {
    Say(Index, "You warm up a bit.");
    modPlayer_Temp_Effect(Index, -1);
  }
  if (vision > 0) {
    Say(Index, std::string("You get a Stealth Vision bonus of ").append(std::to_string(vision)));
    modWorld_Send_Map(p.ConnectionIndex, p.Xpos, p.Ypos, 0);
  }
  if (!attributes.empty()) {
    modPlayer_Send_Attrib(Index);
    modPlayer_Adjust_Skill(Index);
    modPlayer_Send_Skills(Index);
    Say(Index, std::string("Your ").append(attributes).append(" attributes get a temporary bonus"));
  }
  // The stats are sent last, after every change to the record.
  Use_Up_One(Index, Slot, def);
  modPlayer_Send_Stats2(Index);
  modPlayer_Send_Stats(Index);
}
