/*
 * Tests the list builder and the price function on a local table of definitions, separate from the
 * running one. Def marks a number as defined with a given class, and Build runs the builder,
 * ignoring its tiny-rock and stage outputs.
 */
#include "items/defs/item_lists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/settings/settings.h"
#include "testkit/world_fixture.h"

namespace {

using List = std::vector<std::int16_t>;

class ItemListsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    defs.Redim(20, false);
  }
  ItemDef& Def(int id, std::int16_t cls) {
    ItemDef& d = defs.at(id);
    d.Defined = -1;
    d.Class = cls;
    return d;
  }
  void Build() {
    std::int16_t tiny = 0;
    int stage = 0;
    Build_Item_Lists(defs, lists, tiny, stage);
  }

  CheckedTable<ItemDef> defs{0};
  ItemDefLists lists;
};

// With values 5, 5 and 1, the exchange sort gives 12, 11, 10: the two equal values come out in
// reverse number order.
TEST_F(ItemListsTest, MoneyIsSortedByValueAsTheExchangeSortLeavesIt) {
  struct Case {
    std::int32_t v10, v11, v12;
    List expected;
    std::int16_t gold;
  } cases[] = {
      {5, 5, 1, {12, 11, 10}, 12},
      {1, 1, 5, {11, 10, 12}, 11},  // with two coins of value 1 the higher number is the gold
  };
  for (const Case& c : cases) {
    defs.Redim(20, false);
    Def(10, ItemClassMoney).Value = c.v10;
    Def(11, ItemClassMoney).Value = c.v11;
    Def(12, ItemClassMoney).Value = c.v12;
    Build();
    EXPECT_EQ(lists.MoneyItems, c.expected);
    EXPECT_EQ(lists.GoldItemID, c.gold);
  }
}

// Ore 2 is also an artifact, so OreItems is 1, 2 (as artifact), 2 (as ore), 3. The rarity total is
// 5 + 9 = 14, and the top-rarity ore is the entry at index 2. Fish totals: shallow 3 + 1 = 4,
// medium 3 + 4 + 1 = 8, deep 3 + 4 = 7.
TEST_F(ItemListsTest, OresArtifactsFishRunesAndBlood) {
  Def(1, ItemClassOre).Rarity = 5;
  ItemDef& turquoise = Def(2, ItemClassOre);
  turquoise.Rarity = 9;
  turquoise.Artifact = 2;
  Def(3, ItemClassNormal).Artifact = 1;
  Def(4, ItemClassFish).Rarity = 3;  // every depth
  ItemDef& pike = Def(5, ItemClassFish);
  pike.Rarity = 4;
  pike.FishDepth = 4;
  ItemDef& minnow = Def(6, ItemClassFish);
  minnow.Rarity = 1;
  minnow.FishDepth = 2;
  Def(7, ItemClassRune).Rarity = 40;
  Def(8, ItemClassRune).Rarity = 41;
  Def(9, ItemClassNormal).Blood = 3;
  Def(10, ItemClassNormal).Blood = 1;
  ItemDef& herb = Def(11, ItemClassPlant);
  herb.Rarity = 2;
  herb.Forest = -1;
  Def(12, ItemClassEarth);
  Build();

  EXPECT_EQ(lists.OreItems, (List{1, 2, 2, 3}));  // the ore artifact first as the artifact
  EXPECT_EQ(lists.OreRarityTotal, 14);
  EXPECT_EQ(lists.CommonOreIndex, 2);
  EXPECT_EQ(lists.FishShallow, (List{4, 6}));
  EXPECT_EQ(lists.FishMedium, (List{4, 5, 6}));
  EXPECT_EQ(lists.FishDeep, (List{4, 5}));
  EXPECT_EQ(lists.FishShallowTotal, 4);
  EXPECT_EQ(lists.FishMediumTotal, 8);
  EXPECT_EQ(lists.FishDeepTotal, 7);
  EXPECT_EQ(lists.RuneItems, (List{7, 8}));
  EXPECT_EQ(defs.at(7).Rarity, 0);
  EXPECT_EQ(defs.at(8).Rarity, 1);
  EXPECT_EQ(lists.BloodItems, (List{10, 9}));
  EXPECT_EQ(lists.EarthItems, (List{11, 12}));
  EXPECT_EQ(lists.RareEarthItems, (List{11}));
  EXPECT_EQ(lists.EarthRarityTotal, 2);
  EXPECT_EQ(lists.ForestItems, (List{11}));
  EXPECT_TRUE(Logged("Fish Count : Shallow=2 : Medium=3 : Deep=2"));

  // The second build starts every list over. Without artifacts and with no ore rarity above 0, the
  // index stays -1.
  Settings.DISABLEARTIFACT = -1;
  defs.at(1).Rarity = 0;
  defs.at(2).Rarity = 0;
  Build();
  EXPECT_EQ(lists.OreItems, (List{1, 2}));
  EXPECT_EQ(lists.CommonOreIndex, -1);
}

TEST_F(ItemListsTest, ValuesFollowTheClassFormula) {
  struct Case {
    const char* what;
    std::int16_t cls;
    void (*set)(ItemDef&);
    std::int32_t value;
  } cases[] = {
      {"weapon of rating 12.25", ItemClassWeapon, [](ItemDef& d) { d.WeaponRating = 12.25f; }, 142},
      {"starter weapon", ItemClassWeapon,
       [](ItemDef& d) {
         d.WeaponRating = 12.25f;
         d.StarterSkill1 = 3;
       },
       1},
      {"food 10 and life 2", ItemClassFood,
       [](ItemDef& d) {
         d.Food = 10;
         d.FoodLife = 2;
       },
       12},
      {"food 14 and life 2", ItemClassFood,
       [](ItemDef& d) {
         d.Food = 14;
         d.FoodLife = 2;
       },
       14},
      {"shield of level 3", ItemClassShield, [](ItemDef& d) { d.ArmorLevel = 3; }, 180},
      {"plant", ItemClassPlant, [](ItemDef& d) { d.ArmorLevel = 3; }, 0},
      {"money", ItemClassMoney, [](ItemDef&) {}, 0},
      {"armour past 546 overflows", ItemClassArmor, [](ItemDef& d) { d.ArmorLevel = 547; }, 0},
  };
  // Definition 1 is cleared on each pass and given range 1, so every weapon case adds 20 to its
  // price.
  for (const Case& c : cases) {
    ItemDef& d = Def(1, c.cls);
    d = ItemDef{};
    d.Defined = -1;
    d.Class = c.cls;
    d.WeaponMaxRange = 1;
    c.set(d);
    EXPECT_EQ(Item_Value_In(defs, 1), c.value) << c.what;
  }
  EXPECT_TRUE(Logged("Error_modItem_Value"));
}

// The weapon's price is computed over its stored 50, while the plain item's nonzero 7 is kept.
TEST_F(ItemListsTest, AWeaponsRatingAndValueAreComputedWhateverValueGave) {
  ItemDef& sword = Def(3, ItemClassWeapon);
  sword.DamageLow = 4;
  sword.DamageHigh = 9;
  sword.PoisonDamage = 1;
  sword.AttackSpeed = 2;
  sword.WeaponMaxRange = 1;
  sword.Value = 50;
  Def(4, ItemClassNormal).Value = 7;
  Build();
  EXPECT_FLOAT_EQ(defs.at(3).WeaponRating, 37.5f);  // (6.5 + 1) x 10 / 2
  EXPECT_EQ(defs.at(3).Value, 395);                 // 375 + 20
  EXPECT_EQ(defs.at(4).Value, 7);
}

}  // namespace
