#include "monsters/monster_defs.h"

#include <gtest/gtest.h>

#include <string>

#include "monsters/monster_record.h"
#include "testkit/small_world.h"

namespace {

class MonsterDefsTest : public ::testing::Test {
 protected:
  void SetUp() override { modMonster_Reset_Load_Globals(); }
  void TearDown() override { modMonster_Reset_Load_Globals(); }

  MonsterDef& Named(std::int16_t n, const std::string& name, bool active = true) {
    MonsterDef& d = world.MonsterKind(n);
    d.Name.Assign(name);
    d.Active = active ? -1 : 0;
    return d;
  }

  SmallWorld world;
};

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

TEST_F(MonsterDefsTest, ACategoryListTakesTheDefinitionOfItsKindAndStarGoesEverywhere) {
  Named(1, "Hare");
  MonsterDef& pike = Named(2, "Pike");
  pike.WaterMove = -1;
  modMonster_Register_Catagory(1, 7);
  modMonster_Register_Catagory(2, -1);
  EXPECT_EQ(SpawnCategoryMonsters.at(0, 7, 0), 1);
  EXPECT_EQ(SpawnCategoryCounts.at(7).LandCount, 1);
  for (const int c : {0, 7, 200}) {
    EXPECT_EQ(SpawnCategoryMonsters.at(1, c, 0), 2) << c;
    EXPECT_EQ(SpawnCategoryCounts.at(c).WaterCount, 1) << c;
  }
  EXPECT_EQ(SpawnCategoryCounts.at(8).LandCount, 0);
}

TEST_F(MonsterDefsTest, AFullCategoryListTakesNoMore) {
  Named(1, "Rat");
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
  for (const int n : {-1, 0, 4, 40000}) {
    EXPECT_FALSE(MonsterDef_Active(n)) << n;
    EXPECT_EQ(MonsterDefOrBlank(n).Type, 0) << n;
  }
}

TEST_F(MonsterDefsTest, ALiveMonsterWhoseNumberWentWithAReloadIsFlaggedForRemoval) {
  Named(3, "Goblin");
  modMonster_Init_Monsters();
  Monsters.at(1) = MonsterRecord{};
  Monsters.at(1).Active = -1;
  Monsters.at(1).MonsterNo = 3;
  EXPECT_EQ(modMonster_Def(1).Name.Trimmed(), "Goblin");
  EXPECT_EQ(Monsters.at(1).RemoveFlag, 0);
  MonsterDefs.Redim(2, true);
  EXPECT_EQ(modMonster_Def(1).Active, 0);
  EXPECT_EQ(Monsters.at(1).RemoveFlag, -1);
  Monsters.Redim(0, false);
}

}  // namespace
