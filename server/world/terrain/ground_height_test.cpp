/*
 * Checks, on a map of height 100, where raised and lowered ground ends up, how the ceiling of 200,
 * MAXELEVATION and the floor of 0 cut the caller's step, which tiles are redrawn, and what a step
 * outside the byte range logs.
 */
#include "world/terrain/ground_height.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "testkit/world_fixture.h"
#include "world/world_maps.h"

namespace {

class GroundHeight : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Size(30);
    for (auto& e : Elevation_Map.Cells()) e = 100;
  }
  static int E(int x, int y) { return Elevation_Map(x, y); }
  static void Set(int x, int y, int e) { Elevation_Map(x, y) = static_cast<std::uint8_t>(e); }
};

TEST_F(GroundHeight, RaisedGroundRollsToTheLowestLowerNeighbour) {
  Set(6, 5, 98);
  std::int16_t step = 1;
  Raise_Map(5, 5, 1, step, 0);
  EXPECT_EQ(E(5, 5), 100);
  EXPECT_EQ(E(6, 5), 99);

  Set(6, 5, 100);
  Raise_Map(5, 5, 1, step, 0);
  EXPECT_EQ(E(5, 5), 101) << "no neighbour lies lower";

  // It keeps rolling downhill until it rests; a tie keeps the neighbour found first.
  for (auto& e : Elevation_Map.Cells()) e = 120;
  Set(10, 10, 110);
  Set(9, 9, 105);
  Set(11, 11, 105);
  Set(8, 8, 102);
  step = 1;
  // From 110, the cells 9,9 and 11,11 tie at 105 and 9,9 is scanned first; from there 8,8 at 102
  // qualifies, and with no neighbour low enough it takes the unit at 103.
  Raise_Map(10, 10, 1, step, 0);
  EXPECT_EQ(E(8, 8), 103) << "rolled 10,10 -> 9,9 -> 8,8";
  EXPECT_EQ(E(9, 9), 105);
  EXPECT_EQ(E(10, 10), 110);
  EXPECT_EQ(E(11, 11), 105);
}

TEST_F(GroundHeight, TheCeilingCutsTheCallersStep) {
  Set(5, 5, 199);
  for (int x : {4, 5, 6}) {
    Set(x, 4, 200);
    Set(x, 6, 200);
  }
  Set(4, 5, 200);
  Set(6, 5, 200);
  std::int16_t step = 5;
  // First repetition: no neighbour lies below 199, so step is cut to 1 to reach 200; the second
  // adds nothing and step stays 1.
  Raise_Map(5, 5, 2, step, 0);
  EXPECT_EQ(E(5, 5), 200);
  EXPECT_EQ(step, 1);

  Settings.MAXELEVATION = 250;
  // At 200 under the higher limit, the cut leaves step 0.
  Raise_Map(5, 5, 1, step, 0);
  EXPECT_EQ(E(5, 5), 200);
  EXPECT_EQ(step, 0) << "above the ceiling nothing more is added";
}

TEST_F(GroundHeight, NoRaiseAtOrAboveMaxElevation) {
  Settings.MAXELEVATION = 150;
  Set(5, 5, 150);
  Set(6, 6, 90);
  std::int16_t step = 1;
  Raise_Map(5, 5, 3, step, 0);
  EXPECT_EQ(E(5, 5), 150);
  EXPECT_EQ(E(6, 6), 90);
}

TEST_F(GroundHeight, LoweredGroundIsTakenFromTheHighestHigherNeighbour) {
  struct Case {
    std::int16_t cascade;
    int cell, neighbour;
  } cases[] = {{-1, 100, 101}, {0, 100, 104}};
  for (const Case& c : cases) {
    Set(5, 5, 100);
    Set(5, 6, 104);
    std::int16_t step = 3;
    // Target 97: the neighbour at 104 qualifies, as 103 > 97; cascading, it gives up all 3 units
    // and ends at 101, while cascade 0 stops with both cells untouched.
    Lower_Map(5, 5, 1, step, 0, c.cascade);
    EXPECT_EQ(E(5, 5), c.cell) << c.cascade;
    EXPECT_EQ(E(5, 6), c.neighbour) << c.cascade;
  }
}

TEST_F(GroundHeight, TheFloorCutsTheCallersStep) {
  for (auto& e : Elevation_Map.Cells()) e = 0;
  Set(5, 5, 2);
  std::int16_t step = 5;
  Lower_Map(5, 5, 1, step, 0, -1);
  EXPECT_EQ(E(5, 5), 0);
  EXPECT_EQ(step, 2);

  // A neighbour at 0 takes part like any other.
  Set(5, 5, 9);
  step = 1;
  // Target 8, and the neighbours at 0 lie lower, so the cell itself goes down.
  Lower_Map(5, 5, 1, step, 0, 0);
  EXPECT_EQ(E(5, 5), 8);
}

TEST_F(GroundHeight, TilesOfTheFourCellsAroundAChangedCornerAreRecomputed) {
  for (auto& g : Grass_Map.Cells()) g = 130;
  std::int16_t step = 1;
  Raise_Map(5, 5, 1, step, 0);
  EXPECT_EQ(E(5, 5), 101);
  EXPECT_EQ(Background_Map(5, 5, 0), 0) << "update 0 leaves the tiles";
  Raise_Map(12, 12, 1, step, -1);
  for (auto [x, y] : {std::pair{12, 12}, {11, 12}, {11, 11}, {12, 11}}) {
    EXPECT_EQ(Background_Map(x, y, 0), 30) << x << "," << y;
  }
  EXPECT_EQ(Background_Map(13, 12, 0), 0);
  EXPECT_EQ(Background_Map(12, 13, 0), 0);
}

TEST_F(GroundHeight, AStepOutsideTheByteRangeIsAnErrorOfTheInnermostCall) {
  Set(5, 5, 3);
  std::int16_t step = -5;
  // Target -2 finds no neighbour, and 3 - 5 leaves the byte range, so the call logs its error and
  // the cell keeps 3.
  Raise_Map(5, 5, 1, step, 0);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error: Raise_Map"});
  EXPECT_EQ(E(5, 5), 3);
  step = -300;
  Lower_Map(5, 5, 1, step, 0, 0);
  EXPECT_TRUE(Logged("Error: Lower_Map"));

  std::int16_t one = 1;
  modWorld_Raise(15, 15, 2, one, 0);
  EXPECT_EQ(E(15, 15), 101);
  // The second repetition's target of 102 lets every neighbour at 100 qualify, and 14,14 is
  // scanned first.
  EXPECT_EQ(E(14, 14), 101) << "the second unit rolled off";
  modWorld_Lower(15, 15, 1, one, 0, 0);
  EXPECT_EQ(E(15, 15), 100);
}

}  // namespace
