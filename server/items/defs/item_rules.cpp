/*
 * Answers questions about item definitions and item-use rules, reading the definition table and
 * ItemUseDefs without changing either.
 */
#include "items/defs/item_rules.h"

#include <algorithm>

#include "base/error_guard.h"
#include "items/defs/item_defs.h"
#include "itemuse/itemuse_defs.h"

namespace {

// This is the same -2 that Item_ID gives for "*".
constexpr std::int16_t kAnyItem = -2;

}  // namespace

bool modItemDef_Is_Eatable(std::int16_t ItemID) {
  const ItemDef& d = ItemDefOrBlank(ItemID);
  // The checks run in order, so a weapon that feeds or waters still counts as eatable; only the
  // poison test is closed to weapons.
  if (d.Class == ItemClassFood) return true;
  for (std::int16_t part : {d.Food, d.Water, d.FoodLife, d.FoodStamina, d.FoodMana, d.PoisonCure})
    if (part > 0) return true;
  if (d.Class == ItemClassWeapon) return false;
  return d.PoisonDamage > 0;
}

std::int16_t modItem_Type_Armor_Level(std::int16_t ItemID, std::int16_t Type) {
  const ItemDef& d = ItemDefOrBlank(ItemID);
  switch (Type) {
    case 1: return d.CutAL;
    case 2: return d.BashAL;
    case 3: return d.ThrustAL;
    case 4: return d.FireAL;
    case 5: return d.ColdAL;
    case 6: return d.ElectricAL;
    // For example, CUT 3 and THRUST 9 give 3.
    case 7: return std::min(d.CutAL, d.ThrustAL);
    case 8: return 0;  // no definition carries a MAGIC armour level
    default: return 0;
  }
}

std::int16_t modItemDef_ItemUse_Find(std::int16_t Tool, std::int16_t Target, std::int16_t Key) {
  // A wildcard rule listed before an exact one wins over it; the wildcards ignore the key.
  for (int n = ItemUseDefs.Lower(); n <= ItemUseDefs.Upper(); ++n) {
    const ItemUseDef& rule = ItemUseDefs.at(n);
    // Only the exact test reads the key, so rule (5,-2,3) matches tool 5 on target 9 with key 0.
    const bool exact = rule.ItemTool == Tool && rule.ItemFocus == Target && rule.KeyFocus == Key;
    const bool anyTool = rule.ItemFocus == Target && rule.ItemTool == kAnyItem;
    const bool anyTarget = rule.ItemTool == Tool && rule.ItemFocus == kAnyItem;
    if (exact || anyTool || anyTarget) return static_cast<std::int16_t>(n);
  }
  return 0;
}
