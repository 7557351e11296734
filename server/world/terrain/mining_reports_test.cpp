/*
 * Tests the mine check and the ore reveal on a 40 x 40 world with three ores: Stone, Copper Ore
 * and Gold Ore at OreKind 0, 1 and 2.
 */
#include "world/terrain/mining_reports.h"

#include <gtest/gtest.h>

#include "guilds/land_parcels.h"
#include "players/player_record.h"
#include "world/terrain/mining_test_support.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace mining_test;
using namespace view_test;

namespace {

class MiningReports : public ViewTest {
 public:
  void SetUp() override {
    DefineOres({{"Stone", 80}, {"Copper Ore", 15}, {"Gold Ore", 5}});
    world.Character(1, 1, 20, 20);
  }
  void TearDown() override { ForgetOres(); }
};

TEST_F(MiningReports, TheCheckCountsLiveVeinsOnUnclaimedLand) {
  Mining_Map(3, 3).Amount = 2;
  Mining_Map(4, 3).Amount = 1;
  Mining_Map(25, 3).Amount = 1;  // on a claimed parcel
  // This parcel covers (25, 3), so only the veins at (3, 3) and (4, 3) count.
  Land_Owner_Map(1, 0).OwnerUUID = 9;
  world.Clear();
  modWorld_Mine_Check(1);
  // 40 x 40 cells, less the 20 x 20 of the claimed parcel.
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("Mining Check: 0% : (2, 1200)", 6)});

  // 36 more veins make 38 of 1200, a share of 3.17 that rounds to 3.
  for (int x = 0; x < 36; ++x) Mining_Map(x, 30).Amount = 1;
  world.Clear();
  modWorld_Mine_Check(1);
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("Mining Check: 3% : (38, 1200)", 6)});
}

TEST_F(MiningReports, WithNoUnclaimedCellTheCheckSendsNothing) {
  // With every parcel claimed, no cell is unclaimed, and the division by 0 is the logged Overflow.
  for (LandParcel& p : Land_Owner_Map.Cells()) p.OwnerUUID = -1;
  world.Clear();
  modWorld_Mine_Check(1);
  EXPECT_TRUE(TextsTo(world, 1).empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modWorld_Mine_Check : Overflow"});
}

TEST_F(MiningReports, TheRevealCountsTheOresOfTheElevenByElevenCells) {
  for (MiningCell& c : Mining_Map.Cells()) c = MiningCell{0, 0};
  Mining_Map(15, 15) = MiningCell{2, 4};
  Mining_Map(25, 25) = MiningCell{2, 1};
  // The area runs 15..25 each way: two gold corners, one copper and 118 stone make its 121 cells.
  Mining_Map(26, 25) = MiningCell{1, 1};  // one step outside
  Mining_Map(20, 21) = MiningCell{1, 3};
  world.Clear();
  modWorld_Ore_Reveal(1);
  // In the order first met, column by column from the upper left.
  EXPECT_EQ(TextsTo(world, 1), (std::vector<Said>{Told("This 10x10 mining area contains:", 1),
                                                  Told("    Gold Ore : 2", 1), Told("    Stone : 118", 1),
                                                  Told("    Copper Ore : 1", 1)}));
}

}  // namespace
