/*
 * Checks the stream table and the height and direction measures on the LevelStreamMap fixture. The
 * table is read through Streams and InUse(), and the log through Logged and Log. ScriptedRandom
 * feeds draws in the order given, and its Used count shows whether a call drew at all.
 */
#include "world/water/streams.h"

#include <gtest/gtest.h>

#include "world/water/stream_test_support.h"
#include "world/world_maps.h"

namespace {

using StreamCells = LevelStreamMap;

TEST_F(StreamCells, AnAddPutsOneEntryOnACellAndFiveWaterEachTime) {
  modWorld_Add_Stream(10, 12, 0);
  modWorld_Add_Stream(10, 12, 0);
  EXPECT_EQ(SurfaceWater(10, 12), 10);
  EXPECT_EQ(InUse(), 1);
  EXPECT_EQ(Streams(1).InUse, -1);
  EXPECT_EQ(Streams(1).Xpos, 10);
  EXPECT_EQ(Streams(1).Ypos, 12);

  // 250 + 5 is 255, which is not below 255, so no water is added.
  SurfaceWater(20, 20) = 250;
  modWorld_Add_Stream(20, 20, 0);
  EXPECT_EQ(SurfaceWater(20, 20), 250) << "no water past 254";
  EXPECT_EQ(Streams(2).Xpos, 20) << "the entry is still recorded";
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(StreamCells, AFullTableGrowsByFiftyAndTakesTheEntryTwentyBelowItsEnd) {
  // Every entry is in use and none is on (5, 30), since each Ypos is 1, so the add must grow the
  // table from 100 to 150.
  for (int i = 1; i <= 100; ++i) Streams(i) = StreamRecord{-1, static_cast<std::int16_t>(i % 30 + 1), 1, {}};
  modWorld_Add_Stream(5, 30, 0);
  EXPECT_EQ(Streams.Upper(), 150);
  EXPECT_EQ(Streams(130).Xpos, 5);
  EXPECT_EQ(Streams(130).Ypos, 30);
  for (int i = 101; i <= 150; ++i) {
    if (i != 130) {
      EXPECT_EQ(Streams(i).InUse, 0) << i;
    }
  }
  modWorld_Add_Stream(6, 30, 0);
  EXPECT_EQ(Streams(101).Xpos, 6) << "the next add takes the lowest free entry";
}

TEST_F(StreamCells, ADeleteDriesTheCellOnlyWhereAnEntryStood) {
  SurfaceWater(8, 8) = 40;
  Streams(3) = StreamRecord{-1, 8, 8, {}};
  // A nonzero reserved field checks that the delete resets the whole record, not just the use flag
  // and the position.
  Streams(3).Reserved[5] = 9;
  EXPECT_TRUE(modWorld_Stream_Delete(8, 8, 0));
  EXPECT_EQ(SurfaceWater(8, 8), 0) << "all of the water, not five";
  EXPECT_EQ(Streams(3), StreamRecord{});

  SurfaceWater(9, 9) = 40;
  EXPECT_FALSE(modWorld_Stream_Delete(9, 9, 0));
  EXPECT_EQ(SurfaceWater(9, 9), 40);
}

TEST_F(StreamCells, DeletingAllDriesEveryStreamCellAndStartsAFreshTable) {
  // Entry 140 lies beyond the fresh size, so deleting all must both dry its cell and shrink the
  // table back to 100.
  Streams.Redim(150, false);
  Streams(140) = StreamRecord{-1, 4, 5, {}};
  SurfaceWater(4, 5) = 15;
  SurfaceWater(6, 6) = 15;
  modWorld_Stream_Delete_All();
  EXPECT_EQ(SurfaceWater(4, 5), 0);
  EXPECT_EQ(SurfaceWater(6, 6), 15) << "water that is no stream stays";
  EXPECT_EQ(Streams.Upper(), 100);
  EXPECT_EQ(InUse(), 0);
}

TEST_F(StreamCells, TheHeightMeasureCountsHalfSteps) {
  struct Case {
    const char* what;
    std::int16_t x, y;
    int dx, dy, height;  // one corner of the block set to height
    std::int16_t measure;
  } cases[] = {
      {"level block", 10, 10, 0, 0, 100, 200},
      {"only the lower corner higher", 10, 10, 0, 1, 102, 203},
      {"a lower corner", 10, 10, 1, 0, 99, 199},
      {"last column: the plain elevation", 39, 10, 0, 0, 104, 104},
      {"last row: the plain elevation", 10, 39, 0, 0, 104, 104},
      {"off the map", 0, 10, 0, 0, 150, 100},
  };
  // Each case starts from ground at 100 and changes one corner: offset 0, 1 raises (x, y + 1), and
  // 1, 0 lowers (x + 1, y). (0, 10) fails Map_Check, so 100 comes back whatever it holds.
  for (const Case& c : cases) {
    for (auto& e : Elevation_Map.Cells()) e = 100;
    Elevation_Map(c.x + c.dx, c.y + c.dy) = static_cast<std::uint8_t>(c.height);
    EXPECT_EQ(modWorld_Elevation(c.x, c.y), c.measure) << c.what;
  }
  // Each corner is compared with the cell, so the last higher one wins.
  for (auto& e : Elevation_Map.Cells()) e = 100;
  // 105 comes first in the corner order and 102 last, so the result is 2 * 102 - 1 = 203, not 209.
  Elevation_Map(11, 10) = 105;
  Elevation_Map(10, 11) = 102;
  EXPECT_EQ(modWorld_Elevation(10, 10), 203);
}

TEST_F(StreamCells, TheSlopeDirectionReadsCornersAtTheMeasure) {
  for (auto& e : Elevation_Map.Cells()) e = 0;
  // Only (x, y + 1) stands at the measure 1: a coin between 6 and 8.
  Elevation_Map(10, 11) = 1;
  // Draws are taken in order: 0.3 and 0.7 for the two coins, then 0.25, 0.55 and 0.9 for the three
  // band calls.
  ScriptedRandom draws{0.3, 0.7, 0.25, 0.55, 0.9};
  EXPECT_EQ(modWorld_Slope_Direction(10, 10), 6);
  EXPECT_EQ(modWorld_Slope_Direction(10, 10), 8);
  // Both lower corners: 4 in the band 20..30, 6 in 50..60, else 8.
  Elevation_Map(11, 11) = 1;
  for (const auto& [draw, code] : {std::pair{0.25, 4}, std::pair{0.55, 6}, std::pair{0.9, 8}}) {
    EXPECT_EQ(modWorld_Slope_Direction(10, 10), code) << draw;
  }
  const std::size_t used = draws.Used();
  for (auto& e : Elevation_Map.Cells()) e = 100;
  EXPECT_EQ(modWorld_Slope_Direction(10, 10), 0) << "ordinary ground: no corner at the doubled measure";
  // (39, 10) has its far corner off the map and returns before any draw.
  EXPECT_EQ(modWorld_Slope_Direction(39, 10), 0);
  EXPECT_EQ(draws.Used(), used) << "no draw without a matching corner";
}

TEST_F(StreamCells, ANewDirectionIsDrawnAmongTheDryNeighboursNoHigher) {
  // From (10, 10): east 6, west 4, north 8, south 2, in that order.
  SurfaceWater(11, 10) = 5;   // east is wet
  // Whatever its corners hold, (10, 9) at 103 measures at least 2 * 103 - 1 = 205, above lowest
  // 200.
  Elevation_Map(10, 9) = 103; // north is higher
  ScriptedRandom draws{0.6};  // of [4, 2], position 1
  EXPECT_EQ(modWorld_Get_New_Stream_Direction(10, 10, 200), 2);
  EXPECT_FALSE(modWorld_Get_New_Stream_Direction_DoIt(0, 10, 200)) << "off the playable map";

  // With west and south wet as well, no neighbour qualifies, which gives 0 and the warning line.
  SurfaceWater(9, 10) = 5;
  SurfaceWater(10, 11) = 5;
  EXPECT_EQ(modWorld_Get_New_Stream_Direction(10, 10, 200), 0);
  EXPECT_TRUE(Logged("Warning: modworld_get_new_stream_direction : count = 0")) << Log();
}

}  // namespace
