/*
 * Works out, from a table of definitions, the price and weapon rating of each one, the class lists
 * with their rarity totals, the money and blood lists in sorted order, the numbers of kinds known
 * by name, and the carried-image flags. Build_Item_Lists makes one pass over the table and calls
 * the value and rating functions on it. The same functions also serve the running table through
 * their modItem_ wrappers. A stage number, passed by reference, is updated as the work goes on so
 * that the caller's error line can show where a raised error happened.
 */
#include "items/defs/item_lists.h"

#include <string>
#include <utility>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/defs/item_lookup.h"

namespace {

// Weapons: rating × 10 + WeaponMaxRange × 20. For example, rating 12.25 and range 1 give 122.5,
// which rounds to 122, plus 20 = 142. Armour and shields: level × 60 in 16 bits, so level 546
// gives 32760 and level 547 overflows. Food: (Food + Water) / 4, rounded, plus 5 × each of the
// four effects. Food 10 and life 2 give 2.5 → 2, plus 10 = 12. Food 14 gives 3.5 → 4, plus 10 =
// 14.
std::int32_t Value_Of(const CheckedTable<ItemDef>& defs, std::int16_t id) {
  const ItemDef& d = defs.at(id);
  switch (d.Class) {
    case ItemClassWeapon:
      if (d.StarterSkill1 > 0) return 1;  // starter gear sells for nothing
      return Add32(CInt32(static_cast<double>(d.WeaponRating) * 10.0), Mul16(d.WeaponMaxRange, 20));
    case ItemClassArmor:
    case ItemClassShield: return Mul16(d.ArmorLevel, 60);
    case ItemClassFood: {
      std::int64_t v = CInt32(Add16(d.Food, d.Water) / 4.0);
      for (std::int16_t part : {d.PoisonCure, d.FoodLife, d.FoodStamina, d.FoodMana}) v += Mul16(5, part);
      return CInt32(static_cast<double>(v));
    }
    default: return 0;
  }
}

void Add_Rarity(std::int32_t& total, std::int16_t rarity) { total = Add32(total, rarity); }

// Ascending by key, by exchanging every pair out of order. Equal keys may
// change places; the client's lists were always built this way.
template <class Key>
void Exchange_Sort(std::vector<std::int16_t>& list, Key key) {
  for (std::size_t p = 0; p < list.size(); ++p)
    for (std::size_t q = 0; q < list.size(); ++q)
      if (key(list[p]) < key(list[q])) std::swap(list[p], list[q]);
}

// The stage becomes 61 + depth, so a failure shows which depth was being handled. Depth 0 goes on
// all three lists, 2 on shallow and medium, and 4 on medium and deep. Depths 1, 3 and 5 go on one
// list each, and any other depth on none. The fish's rarity is added to the total of every list it
// joins.
void Add_Fish(const ItemDef& d, std::int16_t id, ItemDefLists& l, int& stage) {
  stage = 6;
  auto add = [&](std::vector<std::int16_t>& list, std::int32_t& total) {
    list.push_back(id);
    Add_Rarity(total, d.Rarity);
  };
  stage = 61 + d.FishDepth;
  switch (d.FishDepth) {
    case 0:
      add(l.FishShallow, l.FishShallowTotal);
      stage = 611;
      add(l.FishMedium, l.FishMediumTotal);
      stage = 612;
      add(l.FishDeep, l.FishDeepTotal);
      break;
    case 1: add(l.FishShallow, l.FishShallowTotal); break;
    case 2:
      add(l.FishShallow, l.FishShallowTotal);
      add(l.FishMedium, l.FishMediumTotal);
      break;
    case 3: add(l.FishMedium, l.FishMediumTotal); break;
    case 4:
      add(l.FishMedium, l.FishMediumTotal);
      add(l.FishDeep, l.FishDeepTotal);
      break;
    case 5: add(l.FishDeep, l.FishDeepTotal); break;
    default: break;
  }
}

}  // namespace

// Any failure, whether an overflow or a number outside the table, is logged and turns into a price
// of 0.
std::int32_t Item_Value_In(const CheckedTable<ItemDef>& defs, std::int16_t ItemID) {
  try {
    return Value_Of(defs, ItemID);
  } catch (...) {
    LogErrorLine("Error_modItem_Value");
    return 0;
  }
}

std::int32_t modItem_Value(std::int16_t ItemID) { return Item_Value_In(ItemDefs, ItemID); }

// An attack speed of 0 returns 0 before any division. Any other failure is caught by Guard, which
// returns 0.0f under the given name.
float Item_Weapon_Rating_In(const CheckedTable<ItemDef>& defs, std::int16_t ItemID) {
  return Guard<float>("modItem_Weapon_Rating", 0.0f, [&]() -> float {
    const ItemDef& d = defs.at(ItemID);
    if (d.AttackSpeed == 0) return 0.0f;
    const double damage = Add16(d.DamageLow, d.DamageHigh) / 2.0 + d.PoisonDamage;
    return CSingle(Divide(damage * 10.0, d.AttackSpeed));
  });
}

float modItem_Weapon_Rating(std::int16_t ItemID) { return Item_Weapon_Rating_In(ItemDefs, ItemID); }

// The stage goes 4, then 5 per definition (61 to 612 inside the fish work), then 7 and 8 for the
// sorts, then 9 for the name lookups and carried images.
void Build_Item_Lists(CheckedTable<ItemDef>& defs, ItemDefLists& lists, std::int16_t& tinyRock, int& stage) {
  stage = 4;
  // The fire item is the reader's to set; everything else starts over.
  const std::int16_t fire = lists.FireItemID;
  lists = ItemDefLists{};
  lists.FireItemID = fire;
  std::int16_t bestOre = 0;

  stage = 5;
  for (int n = 1; n <= defs.Upper(); ++n) {
    const auto id = static_cast<std::int16_t>(n);
    ItemDef& d = defs.at(id);
    stage = 5;
    // Weapons, ammo, shields and armour always get a computed price, replacing any VALUE= from the
    // file. Other classes are priced only when their value is still 0.
    if (d.Class == ItemClassWeapon || d.Class == ItemClassAmmo) {
      d.WeaponRating = Item_Weapon_Rating_In(defs, id);
      d.Value = Item_Value_In(defs, id);
    }
    if (d.Class == ItemClassShield || d.Class == ItemClassArmor) d.Value = Item_Value_In(defs, id);
    if (d.Value == 0) d.Value = Item_Value_In(defs, id);
    // Definitions are visited in number order, so with several coins of value 1 the
    // highest-numbered one becomes the gold.
    if (d.Class == ItemClassMoney) {
      lists.MoneyItems.push_back(id);
      if (d.Value == 1) lists.GoldItemID = id;
    }
    if (d.Class == ItemClassPlant || d.Class == ItemClassEarth) lists.EarthItems.push_back(id);
    if (d.Class == ItemClassPlant && d.Rarity > 0) {
      lists.RareEarthItems.push_back(id);
      Add_Rarity(lists.EarthRarityTotal, d.Rarity);
    }
    if (d.Forest != 0) lists.ForestItems.push_back(id);
    // Artifacts join the ore list before the class check, so an ore that is also an artifact
    // appears on the list twice.
    if (d.Artifact >= 1 && Settings.DISABLEARTIFACT == 0) lists.OreItems.push_back(id);
    if (d.Class == ItemClassOre) {
      lists.OreItems.push_back(id);
      Add_Rarity(lists.OreRarityTotal, d.Rarity);
      // Only a strictly higher rarity moves the index, so the first ore with the top rarity wins.
      // When no ore has a rarity above 0, the index keeps its reset value.
      if (d.Rarity > bestOre) {
        bestOre = d.Rarity;
        lists.CommonOreIndex = static_cast<std::int16_t>(lists.OreItems.size() - 1);
      }
    }
    if (d.Class == ItemClassFish) Add_Fish(d, id, lists, stage);
    if (d.Blood != 0) lists.BloodItems.push_back(id);
    // Each rune's rarity is overwritten with its 0-based place in the rune list.
    if (d.Class == ItemClassRune) {
      lists.RuneItems.push_back(id);
      d.Rarity = static_cast<std::int16_t>(lists.RuneItems.size() - 1);
    }
  }
  Add_Log("Fish Count : Shallow=" + std::to_string(lists.FishShallow.size()) +
          " : Medium=" + std::to_string(lists.FishMedium.size()) + " : Deep=" + std::to_string(lists.FishDeep.size()));

  stage = 7;
  Exchange_Sort(lists.MoneyItems, [&](std::int16_t id) { return defs.at(id).Value; });
  stage = 8;
  Exchange_Sort(lists.BloodItems, [&](std::int16_t id) { return defs.at(id).Blood; });

  stage = 9;
  const std::pair<std::int16_t*, const char*> kWellKnown[] = {
      {&lists.RuinsItemID, "RUINS"},
      {&lists.GarbageItemID, "GARBAGE"},
      {&lists.GraniteRockItemID, "MEDIUM GRANITE ROCK"},
      {&lists.DirtPileItemID, "PILE OF DIRT"},
      {&lists.CoalItemID, "COAL"},
      {&lists.CopperOreItemID, "COPPER ORE"},
      {&lists.SilverOreItemID, "SILVER ORE"},
      {&lists.IronOreItemID, "IRON ORE"},
      {&lists.GoldOreItemID, "GOLD ORE"},
      {&lists.TurquoiseItemID, "RAW TURQUOISE"},
  };
  for (const auto& [number, name] : kWellKnown) *number = Item_ID_In(defs, name);
  // When world.ini already names a debris item, 0 is passed back instead.
  tinyRock = Settings.EXPLODEDEBRIS == 0 ? Item_ID_In(defs, "TINY GRANITE ROCK") : 0;
  if (Settings.CarryImagesOn != 0) {
    for (const CarryImage& image : Settings.CarryImages) {
      if (image.InUse == 0) continue;
      for (int v = 1; v <= 10; ++v) {
        const std::int16_t id = image.Item[static_cast<std::size_t>(v)];
        if (id > 0) defs.at(id).PlayerImageOnCarry = -1;  // a number past the table raises
      }
    }
  }
}
