/*
 * Builds mining layers on a map of size 100 from a fixed seed and checks the vein shares and their
 * log lines, the amounts laid, artifact placement, and the refusals with no ore or too many.
 */
#include "world/terrain/mining_map.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "platform/random.h"
#include "testkit/world_fixture.h"
#include "world/terrain/mining_test_support.h"
#include "world/world_maps.h"

using namespace mining_test;

namespace {

class MiningMap : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Size(100);
    ForgetOres();  // item definitions another test read leave their ores behind
    platform::SetRandomSource(nullptr);
    platform::Random().Seed(21);
  }
  void TearDown() override {
    ForgetOres();
    WorldTest::TearDown();
  }
  // Counts the cells of one ore kind over the whole layer, edges included.
  static int CellsOf(int kind) {
    int n = 0;
    for (const MiningCell& c : std::as_const(Mining_Map).Cells()) n += c.OreKind == kind;
    return n;
  }
};

// No ore is defined here, so the build returns at once: no log line, and the cell set beforehand
// survives.
TEST_F(MiningMap, WithoutOresTheLayerIsLeftAlone) {
  Mining_Map(5, 5) = MiningCell{7, 2};
  modWorld_Make_Mining_Map();
  EXPECT_EQ(Mining_Map(5, 5), (MiningCell{7, 2}));
  EXPECT_EQ(Log(), "");
}

TEST_F(MiningMap, VeinsTakeTheirShareOfTheMapAndTheRestIsCommonOre) {
  Settings.MININGDEPTHMAX = 5;
  DefineOres({{"Copper Ore", 15}, {"Stone", 80}, {"Gold Ore", 5}});
  // Of the rarity total of 100, copper's 15 and gold's 5 give 1500 and 500 cells; the common ore,
  // kind 1, logs no vein.
  modWorld_Make_Mining_Map();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Add_Vien : Copper Ore : 1500 : 15% : R-15",
                                                  "Add_Vien : Gold Ore : 500 : 5% : R-5", "Mining Map Created"}));
  // Later veins may cover earlier ones, so a share is at most its count.
  EXPECT_GT(CellsOf(0), 1200);
  EXPECT_LE(CellsOf(0), 1500);
  EXPECT_GT(CellsOf(2), 400);
  EXPECT_LE(CellsOf(2), 500);
  for (int x = 0; x <= 100; ++x) {
    for (int y = 0; y <= 100; ++y) {
      const MiningCell c = Mining_Map(x, y);
      if (c.OreKind == 1) {
        ASSERT_EQ(c.Amount, 0);
      } else {
        ASSERT_GE(c.Amount, 1);
        // Amounts span 1 to MININGDEPTHMAX + 1.
        ASSERT_LE(c.Amount, 6);
        ASSERT_TRUE(Map_Check(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0)) << "veins stay on the map";
      }
    }
  }
}

TEST_F(MiningMap, AnArtifactTakesAtMostItsCountOfCommonOreCells) {
  DefineOres({{"Stone", 90}, {"Iron Ore", 10}, {"Crown", 0, 0, 3}});
  modWorld_Make_Mining_Map();
  // The artifact asks for 3 common-ore cells, and each gets amount 1.
  EXPECT_EQ(CellsOf(2), 3);
  for (const MiningCell& c : std::as_const(Mining_Map).Cells()) {
    if (c.OreKind == 2) {
      EXPECT_EQ(c.Amount, 1);
    }
  }
  EXPECT_FALSE(Logged("Crown")) << "artifacts get no vein";

  // A map with no common ore left gives the artifact nowhere to go.
  for (MiningCell& c : Mining_Map.Cells()) c = MiningCell{1, 3};
  // Every cell now holds ore 1, so none is common and every try fails.
  modWorld_Add_Artifact(2);
  EXPECT_EQ(CellsOf(2), 0);
}

TEST_F(MiningMap, MoreOresThanAByteNamesAreRefused) {
  std::vector<Ore> ores(257, Ore{"Pebble", 1});
  ores[0].rarity = 5;
  DefineOres(ores);
  modWorld_Make_Mining_Map();
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modWorld_Make_Mining_Map : more than 256 ores are defined"});
  // The error is raised before the fill, so the fresh layer of 101 by 101 cells keeps kind 0.
  EXPECT_EQ(CellsOf(0), 101 * 101) << "the fresh layer is untouched";
}

}  // namespace
