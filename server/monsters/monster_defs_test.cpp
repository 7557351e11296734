/*
 * Checks the definition helpers against a `SmallWorld` fixture. It covers name look-ups, armour by
 * damage type, spawn-category registration and list limits, the per-load globals, and out-of-range
 * numbers. It also checks spell-roll shares, section defaults, and the flagging of live monsters
 * whose number went away. `SetUp` and `TearDown` reset the load globals so lists and tables from
 * one test do not leak into the next.
 */
#include "monsters/monster_defs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "monsters/monster_armor_level.h"
#include "monsters/monster_record.h"
#include "testkit/small_world.h"

namespace {

class MonsterDefsTest : public ::testing::Test {
 protected:
  void SetUp() override { modMonster_Reset_Load_Globals(); }
  void TearDown() override { modMonster_Reset_Load_Globals(); }

  // Sets the name of definition n and marks it active (-1) or inactive (0).
  MonsterDef& Named(std::int16_t n, const std::string& name, bool active = true) {
    MonsterDef& d = world.MonsterKind(n);
    d.Name.Assign(name);
    d.Active = active ? -1 : 0;
    return d;
  }

  SmallWorld world;
};

// Matching ignores case and outer blanks but not a doubled inner space. The inactive "Old Ghost"
// does not block its name.
TEST_F(MonsterDefsTest, ANameIsTakenByAnActiveDefinitionWhateverItsCaseAndBlanks) {
  Named(1, "Grey Wolf");
  Named(2, "Old Ghost", false);
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"Grey Wolf", false}, {"grey wolf", false}, {"  GREY WOLF  ", false},
      {"Grey  Wolf", true}, {"Old Ghost", true},  {"Walker", true},
  };
  for (const Case& c : cases) EXPECT_EQ(modMonster_Name_OK(c.name), c.ok) << c.name;
}

// Numbers 2 and 5 share a name in different case, so 2 wins. "12" matches only because definition
// 6 is named that; "2" is not read as a number.
TEST_F(MonsterDefsTest, ANameFindsTheLowestActiveDefinitionAndNothingElseMatches) {
  Named(2, "Grey Wolf");
  Named(3, "Old Ghost", false);
  Named(5, "grey wolf");
  Named(6, "12");
  struct Case {
    const char* name;
    std::int16_t id;
  } cases[] = {
      {"Grey Wolf", 2},  {"  grey WOLF ", 2},  // the lower of two equal names
      {"Old Ghost", -1},                       // not active
      {"Grey", -1},      {"2", -1},            // no partial names, no numbers in text form
      {"12", 6},         {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(modMonster_MonsterID(c.name), c.id) << c.name;
}

TEST_F(MonsterDefsTest, ArmourByDamageTypeTakesTheWeakerOfCutAndThrustForBoth) {
  MonsterDef& d = Named(4, "Armadillo");
  d.CutAL = 5;
  d.BashAL = 6;
  d.ThrustAL = 3;
  d.FireAL = 7;
  d.ColdAL = 8;
  d.ElectricAL = 9;
  d.MagicAL = 10;
  // Type 7 takes min(Cut 5, Thrust 3) = 3. Types 0 and 9 have no armour level and give 0.
  const std::int16_t expected[] = {0, 5, 6, 3, 7, 8, 9, 3, 10, 0};
  for (std::int16_t type = 0; type <= 9; ++type) {
    EXPECT_EQ(modMonster_Type_Armor_Level(4, type), expected[type]) << "type " << type;
  }
  EXPECT_TRUE(world.LogLines().empty());
  // A number just above the table gives 0 and writes one error line to the log.
  EXPECT_EQ(modMonster_Type_Armor_Level(static_cast<std::int16_t>(MonsterDefs.Upper() + 1), 1), 0);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modMonster_Type_Armor_Level : Subscript out of range"});
}

TEST_F(MonsterDefsTest, ACategoryListTakesTheDefinitionOfItsKindAndStarGoesEverywhere) {
  Named(1, "Hare");
  MonsterDef& pike = Named(2, "Pike");
  // WaterMove is set before registering, so the pike goes into the water lists.
  pike.WaterMove = -1;
  modMonster_Register_Catagory(1, 7);
  modMonster_Register_Catagory(2, -1);
  EXPECT_EQ(SpawnCategoryMonsters.at(0, 7, 0), 1);
  EXPECT_EQ(SpawnCategoryCounts.at(7).LandCount, 1);
  // Registering with -1 reaches both ends, 0 and 200. The land count of untouched category 8 stays
  // 0.
  for (const int c : {0, 7, 200}) {
    EXPECT_EQ(SpawnCategoryMonsters.at(1, c, 0), 2) << c;
    EXPECT_EQ(SpawnCategoryCounts.at(c).WaterCount, 1) << c;
  }
  EXPECT_EQ(SpawnCategoryCounts.at(8).LandCount, 0);
}

TEST_F(MonsterDefsTest, AFullCategoryListTakesNoMore) {
  Named(1, "Rat");
  // 101 registrations fill slots 0..100, and the 102nd is dropped without an error. Category 201
  // throws from both paths.
  for (int i = 0; i < 101; ++i) modMonster_Register_Catagory(1, 9);
  EXPECT_EQ(SpawnCategoryCounts.at(9).LandCount, 101);
  modMonster_Register_Catagory(1, 9);
  EXPECT_EQ(SpawnCategoryCounts.at(9).LandCount, 101);
  EXPECT_THROW(SpawnCategoryMonsters.at(0, 201, 0), RuntimeError);
  EXPECT_THROW(modMonster_Register_Catagory(1, 201), RuntimeError);
}

TEST_F(MonsterDefsTest, EveryLoadStartsFromTheSameGlobalsButKeepsTheMuleAndTheCorpse) {
  TraderDefNo = 4;
  MonsterSkipRange = 20;
  MuleDefNo = 6;
  DefaultDeadItem = 53;
  modMonster_Reset_Load_Globals();
  EXPECT_EQ(TraderDefNo, 0);
  EXPECT_EQ(MonsterSkipRange, 8);
  EXPECT_EQ(MuleDefNo, 6);
  EXPECT_EQ(DefaultDeadItem, 53);
  // TearDown does not reset these two kept globals, so the test zeroes them itself.
  MuleDefNo = DefaultDeadItem = 0;
  // Nine steps from any start in 0..8 walk the whole ring.
  EXPECT_EQ(DirectionTables.Ring[0], 1);
  EXPECT_EQ(DirectionTables.Ring[8], 1);
  EXPECT_EQ(DirectionTables.Ring[16], 1);
  const std::uint8_t opposite[] = {0, 9, 8, 7, 6, 0, 4, 3, 2, 1};
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(DirectionTables.Opposite[static_cast<std::size_t>(d)], opposite[d]) << d;
}

TEST_F(MonsterDefsTest, ANumberOutsideTheTableReadsAsAnInactiveDefinition) {
  Named(3, "Goblin");
  EXPECT_TRUE(MonsterDef_Active(3));
  // The numbers checked sit below the table, at the never-named 0, and above the last named
  // number.
  for (const int n : {-1, 0, 4, 40000}) {
    EXPECT_FALSE(MonsterDef_Active(n)) << n;
    EXPECT_EQ(MonsterDefOrBlank(n).Type, 0) << n;
  }
}

TEST_F(MonsterDefsTest, SpellLinesTakeConsecutiveSharesOfTheRollInTheirOrder) {
  MonsterDef d;
  std::int16_t total = 0;
  modMonster_Add_Spell(d, d.CastHeal, 30, total);
  modMonster_Add_Spell(d, d.CastHarm, 20, total);
  EXPECT_EQ(d.CastHeal, (SpellRoll{30, 0, 30}));
  EXPECT_EQ(d.CastHarm, (SpellRoll{20, 30, 50}));
  EXPECT_EQ(d.HasSpells, -1);

  MonsterDef reversed;
  total = 0;
  modMonster_Add_Spell(reversed, reversed.CastHarm, 20, total);
  modMonster_Add_Spell(reversed, reversed.CastHeal, 30, total);
  EXPECT_EQ(reversed.CastHarm, (SpellRoll{20, 0, 20}));
  EXPECT_EQ(reversed.CastHeal, (SpellRoll{30, 20, 50}));

  // An overflowing total throws and is left at 32000.
  total = 32000;
  EXPECT_THROW(modMonster_Add_Spell(d, d.CastIce, 1000, total), RuntimeError);
  EXPECT_EQ(total, 32000);
}

TEST_F(MonsterDefsTest, ANewSectionStartsFromTheDefaultsAndKeepsWhatItHadOtherwise) {
  MonsterDef d;
  d.Life = 77;
  d.TreasureText[4] = "old";
  d.TreasureData3[9] = 5;
  // Life 77 survives, while the treasure text and data entries are cleared to their defaults.
  modMonster_Section_Defaults(d, 20, 1.5f, 3);
  EXPECT_EQ(d.Active, -1);
  EXPECT_EQ(d.SightRange, 4);
  EXPECT_EQ(d.FearFactor, 20);
  EXPECT_EQ(d.MagicPower, 1.5f);
  EXPECT_EQ(d.Speed, 3);
  EXPECT_EQ(d.Mana, 50);
  EXPECT_EQ(d.RoamChance, 10);
  EXPECT_EQ(d.SleepHour, 18);
  EXPECT_EQ(d.WakeHour, 6);
  EXPECT_EQ(d.TradeBuyValue, 1.0f);
  EXPECT_EQ(d.TreasureQty[9], 1);
  EXPECT_EQ(d.QuestTakeQty[0], 1);
  EXPECT_TRUE(d.TreasureText[4].empty());
  EXPECT_EQ(d.TreasureData3[9], 0);
  EXPECT_EQ(d.Life, 77);
}

TEST_F(MonsterDefsTest, ALiveMonsterWhoseNumberWentWithAReloadIsFlaggedForRemoval) {
  Named(3, "Goblin");
  modMonster_Init_Monsters();
  Monsters.at(1) = MonsterRecord{};
  Monsters.at(1).Active = -1;
  Monsters.at(1).MonsterNo = 3;
  EXPECT_EQ(modMonster_Def(1).Name.Trimmed(), "Goblin");
  EXPECT_EQ(Monsters.at(1).RemoveFlag, 0);
  // Cutting the table to end at 2 drops number 3. Looking up the live monster then gives an
  // inactive definition and sets RemoveFlag to -1.
  MonsterDefs.Redim(2, true);
  EXPECT_EQ(modMonster_Def(1).Active, 0);
  EXPECT_EQ(Monsters.at(1).RemoveFlag, -1);
  // Empties the live monster table so later tests start with no monsters.
  Monsters.Redim(0, false);
}

}  // namespace
