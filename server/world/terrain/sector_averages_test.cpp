/*
 * Tests the sector averages: how the mean is rounded, and a last sector that reaches past the
 * map's edge.
 */
#include "world/terrain/sector_averages.h"

#include <gtest/gtest.h>

#include "testkit/world_fixture.h"
#include "world/world_maps.h"

namespace {

using SectorAverages = WorldTest;

TEST_F(SectorAverages, EachSectorHoldsTheRoundedMeanOfItsCells) {
  Size(100, true);  // sectors 0..4
  for (auto& e : Elevation_Map.Cells()) e = 100;
  for (int x = 20; x < 40; ++x) {
    // 200 cells at 101 and 200 at 100 give a mean of 100.5, which rounds to the even 100.
    for (int y = 0; y < 10; ++y) Elevation_Map(x, y) = 101;  // half of sector (1, 0) one higher: 100.5
  }
  // One cell 40 higher adds 40 / 400 = 0.1 to the sector's mean.
  Elevation_Map(45, 45) = 140;  // 100.1 in sector (2, 2)
  modWorld_Calc_Average_Elevation_Map();
  EXPECT_EQ(Average_Elevation_Map(0, 0), 100);
  EXPECT_EQ(Average_Elevation_Map(1, 0), 100) << "halves go to the even neighbour";
  EXPECT_EQ(Average_Elevation_Map(2, 2), 100);
  EXPECT_EQ(Average_Elevation_Map(4, 4), 100);
}

TEST_F(SectorAverages, ALastSectorPastTheMapsEdgeAveragesTheCellsItHas) {
  Size(110, true);  // 110 / 20 - 1 = 4.5: sectors 0..4, the last reaching x 80..99
  Size(130, true);  // 5.5 rounds to 6: sector 6 would reach 120..139 on a map of 0..130
  for (auto& e : Elevation_Map.Cells()) e = 90;
  modWorld_Calc_Average_Elevation_Map();
  // Sector 6 covers 120..130, 11 cells each way, all at 90.
  EXPECT_EQ(Average_Elevation_Map(6, 6), 90);
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(SectorAverages, WithoutSimRulesNothingIsComputed) {
  Size(100);
  modWorld_Calc_Average_Elevation_Map();
  EXPECT_EQ(Average_Elevation_Map(0, 0), 0);
}

}  // namespace
