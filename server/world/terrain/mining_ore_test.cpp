/*
 * Tests both queries on a map of size 300. The ore list is Stone (id 10, skill 10, the common ore)
 * and Copper Ore (id 11, skill 40), and the island's table items are given ids 101..108.
 */
#include "world/terrain/mining_ore.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "testkit/world_fixture.h"
#include "world/terrain/mining_test_support.h"
#include "world/world_maps.h"

using namespace mining_test;

namespace {

class MiningOre : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Size(300);
    // The kept rolls are global, so each test clears them to start from none.
    Mining_Rolls_Init();
    DefineOres({{"Stone", 80, 10}, {"Copper Ore", 15, 40}});
    // Every cell starts as Stone with no yield, so only the cells a test sets differ.
    for (MiningCell& c : Mining_Map.Cells()) c.OreKind = 0;
    DirtPileItemID = 101;
    CoalItemID = 102;
    CopperOreItemID = 103;
    GoldOreItemID = 104;
    TurquoiseItemID = 105;
    SilverOreItemID = 106;
    GraniteRockItemID = 107;
    IronOreItemID = 108;
  }
  void TearDown() override {
    ForgetOres();
    WorldTest::TearDown();
  }
};

TEST_F(MiningOre, AVeinYieldsItsOreUntilUsedUpThenTheCommonOre) {
  Mining_Map(250, 250) = MiningCell{1, 3};
  EXPECT_EQ(modWorld_Mining_Map_Skill(250, 250, 1), 40);
  // OreKind 1 is Copper Ore (id 11). Its three yields empty the cell, which then reads as OreKind
  // 0, Stone, with Amount 0.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(modWorld_Get_Mining_Map_Ore(250, 250, 1), 11) << i;
  EXPECT_EQ(Mining_Map(250, 250), (MiningCell{0, 0}));
  EXPECT_EQ(modWorld_Mining_Map_Skill(250, 250, 1), 10);
  EXPECT_EQ(modWorld_Get_Mining_Map_Ore(250, 250, 1), 10);
  EXPECT_EQ(Mining_Map(250, 250), (MiningCell{0, 0})) << "the common ore never runs out";
  // Off the island, neither query draws a random number.
  EXPECT_EQ(random.Used(), 0u);
}

TEST_F(MiningOre, TheIslandGivesTheOreOfTheRollWhateverTheLayerHolds) {
  Mining_Map(199, 199) = MiningCell{1, 3};
  struct Case {
    double draw;  // the roll is draw x 100, to the nearest
    std::int16_t ore, emptyOre;
  } cases[] = {
      {0.00, 101, 0},   {0.344, 101, 0},  {0.35, 102, 102}, {0.40, 102, 102}, {0.41, 103, 103},
      {0.55, 103, 103}, {0.56, 101, 0},   {0.63, 101, 0},   {0.64, 104, 104}, {0.65, 105, 105},
      {0.66, 106, 106}, {0.75, 106, 106}, {0.76, 107, 107}, {0.84, 107, 107}, {0.85, 108, 108},
      {0.999, 108, 108},
  };
  ScriptedRandom draws;
  for (const bool empty : {false, true}) {
    Settings.EMPTYMINING = empty ? -1 : 0;
    for (const Case& c : cases) {
      // A draw of 0.344 gives 34.4, which rounds to 34 and gives dirt. A draw of 0.35 gives 35 and
      // coal. With EMPTYMINING, dirt becomes 0 and every other item stays.
      draws.Push(c.draw);
      // The skill query must run first, since it makes the roll the ore query reads.
      const std::int16_t roll = modWorld_Mining_Map_Skill(199, 199, 4);
      EXPECT_EQ(modWorld_Get_Mining_Map_Ore(199, 199, 4), empty ? c.emptyOre : c.ore) << c.draw << " roll " << roll;
    }
  }
  EXPECT_EQ(Mining_Map(199, 199), (MiningCell{1, 3})) << "the island's layer is not read or changed";
}

TEST_F(MiningOre, EachMinerKeepsHisOwnRoll) {
  ScriptedRandom draws{0.64, 0.90};
  // Slot 1 rolls 64 (gold), and slot 2's later roll of 90 (iron) must not overwrite it.
  modWorld_Mining_Map_Skill(50, 50, 1);
  modWorld_Mining_Map_Skill(60, 60, 2);
  EXPECT_EQ(modWorld_Get_Mining_Map_Ore(50, 50, 1), 104) << "his gold, not the other's iron";
  EXPECT_EQ(modWorld_Get_Mining_Map_Ore(60, 60, 2), 108);
}

TEST_F(MiningOre, WhereTheIslandEndsTheLayerCounts) {
  Mining_Map(199, 250) = MiningCell{1, 2};
  Mining_Map(199, 199) = MiningCell{1, 2};
  EXPECT_EQ(modWorld_Get_Mining_Map_Ore(199, 250, 1), 11);
  Settings.DISABLENEWBIEISLAND = -1;
  EXPECT_EQ(modWorld_Mining_Map_Skill(199, 199, 1), 40);
  EXPECT_EQ(modWorld_Get_Mining_Map_Ore(199, 199, 1), 11);
}

TEST_F(MiningOre, AnOreKindBeyondTheListIsAnError) {
  // OreKind 9 is past the two ores, so OreItems.at throws. Guard logs the error and the query
  // returns 0.
  Mining_Map(250, 250) = MiningCell{9, 1};
  EXPECT_EQ(modWorld_Get_Mining_Map_Ore(250, 250, 1), 0);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modWorld_Get_Mining_Map_Ore : Subscript out of range"});
}

}  // namespace
