/*
 * Tests the lake marks and the fill on a 130-cell world. Marks are set once and cleared together,
 * and a fill floods a walled basin from a work list, clearing items as it goes and stopping when
 * the 10,000 marks run out.
 */
#include "world/water/lakes.h"

#include <gtest/gtest.h>

#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "testkit/world_fixture.h"
#include "world/world_maps.h"

namespace {

class Lakes : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Size(130);
    modWorld_Clear_Lake();
  }
};

TEST_F(Lakes, AMarkIsSetOnce) {
  EXPECT_TRUE(modWorld_Add_Lake(3, 4));
  // A second mark of the same cell is refused, while (4, 3) is a different key.
  EXPECT_FALSE(modWorld_Add_Lake(3, 4));
  EXPECT_TRUE(modWorld_Add_Lake(4, 3));
  EXPECT_EQ(LakeCells(2).Xpos, 4);
  modWorld_Clear_Lake();
  EXPECT_TRUE(modWorld_Add_Lake(3, 4));
}

// A basin of 100 x 100 cells of measure 200 inside walls: the fill visits each
// cell once, from a work list, and takes the items lying in it.
TEST_F(Lakes, ABasinOfTenThousandCellsFillsWithoutNesting) {
  for (auto& e : Elevation_Map.Cells()) e = 150;
  for (int x = 10; x <= 110; ++x) {
    for (int y = 10; y <= 110; ++y) Elevation_Map(x, y) = 100;
  }
  // An item placed at (50, 60), which the fill must remove from both the map and the pool.
  Items.at(6).ItemID = 12;
  Items.at(6).Xpos = 50;
  Items.at(6).Ypos = 60;
  MapItems(50, 60, 0) = 6;
  SurfaceWater(30, 30) = 40;  // deeper water already there stays
  // Level 200 against a measure of 200 gives 5 x 1 = 5 water per cell.
  modWorld_Lake_Fill(10, 10, 200);
  EXPECT_FALSE(Logged("Error")) << Log();
  for (int x = 10; x <= 109; ++x) {
    for (int y = 10; y <= 109; ++y) {
      if (x == 30 && y == 30) continue;
      ASSERT_EQ(SurfaceWater(x, y), 5) << x << ", " << y;
    }
  }
  EXPECT_EQ(SurfaceWater(30, 30), 40);
  EXPECT_EQ(SurfaceWater(110, 50), 0) << "the basin's rim slopes up";
  EXPECT_EQ(SurfaceWater(5, 5), 0);
  // The last mark is used, so the basin took all 10,000.
  EXPECT_EQ(LakeCells(10000).InUse, -1);
  EXPECT_EQ(LakeCells(1).Xpos, 10);
  // East is pushed last, so it is taken first from the work list.
  EXPECT_EQ(LakeCells(2).Xpos, 11) << "east first";
  EXPECT_EQ(MapItems(50, 60, 0), 0);
  EXPECT_EQ(Items.at(6).ItemID, 0);
}

TEST_F(Lakes, TheFillEndsWhenTheMarksRunOut) {
  for (auto& e : Elevation_Map.Cells()) e = 100;
  // Level 201 on a measure of 200 floods until the marks run out, 10 water per cell.
  modWorld_Lake_Fill(5, 5, 201);
  int wet = 0;
  for (const std::uint8_t w : std::as_const(SurfaceWater).Cells()) wet += w != 0;
  EXPECT_EQ(wet, 10000);
  EXPECT_EQ(SurfaceWater(5, 5), 10) << "5 x (201 - 200 + 1)";
}

}  // namespace
