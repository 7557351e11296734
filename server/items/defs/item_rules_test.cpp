/*
 * Checks item lookup and rule answers against a SmallWorld fixture, along with weapon rating,
 * skill bonuses, visibility and the ore and fish draws. Each case table runs through one function.
 * Calling world.Clear() between cases keeps the log to that case, and tests that fill global lists
 * or totals empty them again at the end.
 */
#include "items/defs/item_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_draws.h"
#include "items/defs/item_lists.h"
#include "items/defs/item_lookup.h"
#include "items/item_views.h"
#include "itemuse/itemuse_defs.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"

namespace {

class ItemRulesTest : public ::testing::Test {
 protected:
  bool Logged(const std::string& start) const {
    const auto lines = world.LogLines();
    // Calling rfind from position 0 is a prefix test: a line matches when it starts with start.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }
  SmallWorld world;
};

TEST_F(ItemRulesTest, NamesAndWordsToItemNumbers) {
  world.Definition(3).Name.Assign("Iron Sword");
  // Both names upper-case to IRON SWORD, and the scan reaches id 3 first.
  world.Definition(4).Name.Assign("IRON SWORD");  // the first of two wins
  world.Definition(6).Name.Assign("Ghost Blade");
  // Defined is cleared after naming, so the scan skips this entry and "Ghost Blade" ends in the
  // warning.
  ItemDefs.at(6).Defined = 0;  // named but never defined
  struct Case {
    const char* name;
    std::int16_t id;
    bool warns;
  } cases[] = {
      {" 12 ", 12, false},
      {"12:::any text", 12, false},
      {"iron sword", 3, false},
      {"  Iron Sword ", 3, false},
      {"Iron Sword:::more", 0, true},  // looked up whole, ":::" and all
      {"hand", 0, false},
      {"nothing", -1, false},
      {"*", -2, false},
      {"<ore>", -3, false},
      {"<MINING>", -4, false},
      {"<Fish>", -5, false},
      {"<player>", -100, false},
      {"Ghost Blade", 0, true},
      {"70000", 0, false},  // no 16-bit number: no item, and nothing logged
      {"2.5", 2, false},
  };
  for (const Case& c : cases) {
    // Clearing the log per case lets the count check below prove at most one warning, and none for
    // the numeric and word cases.
    world.Clear();
    // A temporary binds only the const overload, so the form that writes back into the caller's
    // string is tested separately below.
    EXPECT_EQ(modItemDef_ItemID(std::string(c.name)), c.id) << c.name;
    EXPECT_EQ(Logged("Warning: modItemDef_ItemID failed on : "), c.warns) << c.name;
    EXPECT_EQ(world.LogLines().size(), c.warns ? 1u : 0u) << c.name;
  }
  world.Clear();
  modItemDef_ItemID(std::string("Iron Sword:::more"));
  // The warning carries the trimmed, upper-cased whole text, ":::" included.
  EXPECT_EQ(world.LogLines().back(), "Warning: modItemDef_ItemID failed on : IRON SWORD:::MORE");
}

TEST_F(ItemRulesTest, TheCallersNameIsLeftInTheFormThatWasCompared) {
  std::string name = " hand ";
  EXPECT_EQ(modItemDef_ItemID(name), 0);
  // " hand " is trimmed and upper-cased into the caller's string.
  EXPECT_EQ(name, "HAND");
  std::string number = " 7 ";
  EXPECT_EQ(modItemDef_ItemID(number), 7);
  // Numeric text returns before the name is made, so the string keeps its blanks.
  EXPECT_EQ(number, " 7 ");
}

TEST_F(ItemRulesTest, RuleLookupTestsRuleByRule) {
  struct Rule {
    std::int16_t tool, focus, key;
  };
  struct Case {
    const char* what;
    std::vector<Rule> rules;  // rules 1..n
    std::int16_t tool, target, key;
    std::int16_t found;
  } cases[] = {
      {"a wildcard listed first wins", {{5, -2, 3}, {5, 9, 0}}, 5, 9, 0, 1},
      {"exact", {{4, 9, 0}, {5, 9, 0}}, 5, 9, 0, 2},
      {"the key must match exactly", {{5, 9, 1}}, 5, 9, 0, 0},
      {"any tool ignores the key", {{5, 8, 0}, {-2, 9, 7}}, 5, 9, 0, 2},
      {"none", {{5, 8, 0}}, 6, 9, 0, 0},
  };
  for (const Case& c : cases) {
    // Rules fill numbers 1..n, which is the order the lookup walks them.
    ItemUseDefs.Redim(static_cast<int>(c.rules.size()), false);
    for (std::size_t i = 0; i < c.rules.size(); ++i) {
      ItemUseDef& r = ItemUseDefs.at(static_cast<int>(i) + 1);
      r.ItemTool = c.rules[i].tool;
      r.ItemFocus = c.rules[i].focus;
      r.KeyFocus = c.rules[i].key;
    }
    // In case one, rule 1 matches as tool 5 on any target, ignoring its key 3, before the exact
    // rule 2 is reached.
    EXPECT_EQ(modItemDef_ItemUse_Find(c.tool, c.target, c.key), c.found) << c.what;
  }
  // With the table emptied, the loop runs no times and the lookup gives 0.
  ItemUseDefs.Redim(-1, false);
  EXPECT_EQ(modItemDef_ItemUse_Find(5, 9, 0), 0);
}

TEST_F(ItemRulesTest, DamageTypeWordsVerbsAndArmour) {
  struct Verb {
    std::int16_t type, amount;
    const char* verb;
  } verbs[] = {
      {1, 20, "cut"}, {1, 21, "slice"}, {2, 5, "bash"}, {4, 21, "torch"}, {8, 1, "injure"},
      {8, 30, "attack"}, {7, 99, "cut/thrust"}, {7, 1, "cut/thrust"}, {9, 1, ""}, {0, 1, ""},
  };
  // An amount of 20 still gets the light verb and 21 the heavy one; types 0 and 9 give nothing.
  for (const Verb& v : verbs) EXPECT_EQ(modItem_Damage_Type_Attack(v.type, v.amount), v.verb) << v.type << "/" << v.amount;
  EXPECT_EQ(modItem_Damage_Type_Name(0), "hurts");
  EXPECT_EQ(modItem_Damage_Type_Name(7), "CUT/THRUST");
  EXPECT_EQ(modItem_Damage_Type_Name(-1), "");
  struct Word {
    const char* word;
    std::int16_t type;
  } words[] = {{" cut ", 1}, {"Cut/Thrust", 7}, {"MAGIC", 8}, {"12", 12}, {"POISON", 0}};
  for (const Word& w : words) EXPECT_EQ(modItem_Get_Damage_Type(w.word), w.type) << w.word;
  // Only "POISON" logs a warning; a number beyond 8, such as 12, passes through without any log
  // line.
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"WARNING: unknown DamageType=POISON"});

  ItemDef& d = world.Definition(2);
  d.CutAL = 3;
  d.ThrustAL = 9;
  d.BashAL = 5;
  d.ColdAL = 6;
  struct Armour {
    std::int16_t cut, thrust, type, level;
  } levels[] = {
      {3, 9, 7, 3}, {4, 4, 7, 4}, {9, 3, 7, 3}, {3, 9, 2, 5}, {3, 9, 5, 6}, {3, 9, 8, 0}, {3, 9, 0, 0}, {3, 9, 9, 0},
  };
  // With CUT and THRUST swapped or equal, the CUT/THRUST level follows the lower of the two; types
  // 8, 0 and 9 give 0.
  for (const Armour& a : levels) {
    d.CutAL = a.cut;
    d.ThrustAL = a.thrust;
    EXPECT_EQ(modItem_Type_Armor_Level(2, a.type), a.level) << a.cut << "/" << a.thrust << " type " << a.type;
  }
  EXPECT_EQ(modItem_Type_Armor_Level(500, 1), 0);  // outside the table
}

TEST_F(ItemRulesTest, WhatCanBeEaten) {
  struct Case {
    const char* what;
    std::int16_t cls;
    std::int16_t ItemDef::*field;
    bool eatable;
  } cases[] = {
      {"food", ItemClassFood, nullptr, true},
      {"a weapon that waters", ItemClassWeapon, &ItemDef::Water, true},
      {"a cure", ItemClassNormal, &ItemDef::PoisonCure, true},
      {"a poisoned weapon", ItemClassWeapon, &ItemDef::PoisonDamage, false},
      {"a poisonous thing", ItemClassNormal, &ItemDef::PoisonDamage, true},
      {"a plain thing", ItemClassNormal, nullptr, false},
  };
  for (const Case& c : cases) {
    ItemDef& d = world.Definition(2);
    // The definition is reset each case, so only the one field set below can make the item
    // eatable.
    d = ItemDef{};
    d.Defined = -1;
    d.Class = c.cls;
    // A pointer to member picks the field, and 2 is simply a positive amount.
    if (c.field != nullptr) d.*c.field = 2;
    EXPECT_EQ(modItemDef_Is_Eatable(2), c.eatable) << c.what;
  }
  // An id outside the table is expected to be not eatable.
  EXPECT_FALSE(modItemDef_Is_Eatable(-7));
}

TEST_F(ItemRulesTest, WeaponRating) {
  ItemDef& d = world.Definition(2);
  d.AttackSpeed = 2.0f;
  d.DamageLow = 4;
  d.DamageHigh = 6;
  d.PoisonDamage = 1;
  EXPECT_FLOAT_EQ(modItem_Weapon_Rating(2), 30.0f);
  // A zero attack speed is expected to rate 0 whatever the damage.
  d.AttackSpeed = 0;
  EXPECT_FLOAT_EQ(modItem_Weapon_Rating(2), 0.0f);
}

TEST_F(ItemRulesTest, SkillBonusesOutOfRangeAreCleared) {
  world.Definition(2).Class = ItemClassWand;
  world.Definition(3).Class = ItemClassFood;
  struct Case {
    std::int16_t id, data1, data3;
    bool carrier;
    std::int16_t data1After, data2After, data3After, data4After;
  } cases[] = {
      {2, 51, 10, true, 0, 0, 10, 4},
      {2, 50, 256, true, 50, 7, 0, 0},
      {2, -1, -1, true, 0, 0, 0, 0},
      {3, 51, 300, false, 51, 7, 300, 4},
  };
  // The two slot pairs are judged apart. Data1 51 clears Data1 and Data2 but keeps Data3 10 and
  // Data4. Data3 256 clears Data3 and Data4 while Data1 50 stands. A food item keeps every value
  // and is no carrier.
  for (const Case& c : cases) {
    ItemRecord item;
    item.ItemID = c.id;
    item.Data1 = c.data1;
    item.Data2 = 7;
    item.Data3 = c.data3;
    item.Data4 = 4;
    EXPECT_EQ(modItem_Got_Skill_Bonus(item) != 0, c.carrier);
    EXPECT_EQ(item.Data1, c.data1After);
    EXPECT_EQ(item.Data2, c.data2After);
    EXPECT_EQ(item.Data3, c.data3After);
    EXPECT_EQ(item.Data4, c.data4After);
  }
}

TEST(ItemVisibility, TheFirstRuleThatDecidesWins) {
  SmallWorld world(240);
  world.Definition(2).Invisible = -1;
  world.Definition(3);
  Land_Owner_Map.at(11, 11).OwnerUUID = -1;  // the administrators' land: cells 220..239
  Land_Owner_Map.at(10, 10).OwnerUUID = 1;   // the viewer's own land: cells 200..219
  struct Case {
    const char* what;
    std::int16_t id;
    int x, y;
    std::int16_t admin;
    std::int32_t owner;
    std::int16_t noNewbieIsland;
    bool visible;
  } cases[] = {
      {"an administrator sees everything", 2, 225, 225, -1, 0, 0, true},
      {"an owner sees his own", 2, 225, 225, 0, 1, 0, true},
      {"hidden on the administrators' land", 2, 225, 225, 0, 0, 0, false},
      {"shown on one's own land", 2, 205, 205, 0, 0, 0, true},
      {"shown on the newcomers' island", 2, 150, 150, 0, 0, 0, true},
      {"not when the island is off", 2, 150, 150, 0, 0, -1, false},
      {"hidden elsewhere", 2, 150, 230, 0, 0, 0, false},
      {"a visible item anywhere", 3, 225, 225, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = world.Character(1, 1, 100, 100);
    p.Admin = c.admin;
    // This is set per case, so only the one case with -1 switches the island off.
    Settings.DISABLENEWBIEISLAND = c.noNewbieIsland;
    ItemRecord item;
    item.ItemID = c.id;
    item.Xpos = static_cast<std::int16_t>(c.x);
    item.Ypos = static_cast<std::int16_t>(c.y);
    item.OwnerUUID = c.owner;
    EXPECT_EQ(modItem_Is_Visible(1, item) != 0, c.visible) << c.what;
  }
}

TEST_F(ItemRulesTest, OreDrawRoundsItsRandomNumber) {
  world.Definition(7).Rarity = 1;
  OreItems = {7};
  OreRarityTotal = 1;
  struct Case {
    double draw;
    std::int16_t ore;
  } cases[] = {{0.0, 7}, {0.5, 7}, {0.6, 0}, {0.99, 0}};
  // With a total of 1, draws 0.0 and 0.5 give ore 7, while 0.6 and above give none.
  for (const Case& c : cases) {
    ScriptedRandom random{c.draw};
    EXPECT_EQ(modItem_Get_Ore(), c.ore) << c.draw;
  }
  // Weighted: rarities 3 and 1 out of 4.
  world.Definition(8).Rarity = 3;
  OreItems = {8, 7};
  OreRarityTotal = 4;
  // With rarities 3 and 1 out of 4, a draw of 0.6 falls to item 8, 0.7 to item 7 and 0.9 to none.
  for (auto [draw, ore] : std::vector<std::pair<double, std::int16_t>>{{0.6, 8}, {0.7, 7}, {0.9, 0}}) {
    ScriptedRandom random{draw};
    EXPECT_EQ(modItem_Get_Ore(), ore) << draw;
  }
  OreItems.clear();
  OreRarityTotal = 0;
  ScriptedRandom random{0.3};
  // An empty list with a total of 0 gives 0.
  EXPECT_EQ(modItem_Get_Ore(), 0);
}

TEST_F(ItemRulesTest, ARunningSumPastSixteenBitsEndsTheDrawWithAnErrorLine) {
  // 30000 + 30000 is past 32767, so a 16-bit running sum cannot hold it.
  world.Definition(7).Rarity = 30000;
  world.Definition(8).Rarity = 30000;
  OreItems = {7, 8};
  OreRarityTotal = 60000;
  ScriptedRandom random{0.9};
  EXPECT_EQ(modItem_Get_Ore(), 0);
  EXPECT_TRUE(Logged("Error_modItem_Get_Ore : "));
  // The list is emptied so later tests start with no ore list.
  OreItems.clear();
  OreRarityTotal = 0;
}

TEST_F(ItemRulesTest, FishByDepth) {
  for (std::int16_t id : {11, 12, 13}) world.Definition(id).Rarity = 1;
  FishShallow = {11};
  FishMedium = {12};
  FishDeep = {13};
  FishShallowTotal = FishMediumTotal = FishDeepTotal = 1;
  struct Case {
    std::int16_t depth;
    std::vector<double> draws;  // the list choice (when there is one), then the draw in the list
    std::int16_t fish;
  } cases[] = {
      {1, {0.1}, 11},      {2, {0.2, 0.1}, 11}, {2, {0.7, 0.1}, 12}, {3, {0.1}, 12},      {4, {0.4, 0.1}, 12},
      {4, {0.5, 0.1}, 13}, {5, {0.1}, 13},      {0, {0.1, 0.1}, 11}, {9, {0.5, 0.1}, 12}, {-1, {0.9, 0.1}, 13},
      {5, {0.8}, 0},
  };
  // Depths 1, 3 and 5 use one list and one draw. Depth 2 chooses shallow or medium, and depth 4
  // medium or deep, with a first draw. Any other depth, such as 0, 9 or -1, chooses among all
  // three. Deep with a draw of 0.8 gives none.
  for (const Case& c : cases) {
    ScriptedRandom random;
    for (double d : c.draws) random.Push(d);
    EXPECT_EQ(modItem_Get_Fish(c.depth), c.fish) << c.depth << " " << c.draws.front();
    // Used() proves the choice draw is taken only where two or three lists compete.
    EXPECT_EQ(random.Used(), c.draws.size()) << c.depth;
  }
  FishShallow.clear();
  FishMedium.clear();
  FishDeep.clear();
  FishShallowTotal = FishMediumTotal = FishDeepTotal = 0;
}

}  // namespace
