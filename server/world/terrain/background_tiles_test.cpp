/*
 * Tests for how a cell's background tile follows its layers. The fixture builds a 30-cell map at
 * elevation 100 on a warm day. Corners sets the four corner heights of cell (5, 5), and Tile
 * recomputes one cell and level, then reads Background_Map. The cases cover land grass and slope,
 * keeping a drawn flat variant, chosen surfaces and water depth, the shore and tunnel tables, edge
 * cells, the pending grid during the tick and modWorld_Is_Background_Flat.
 */
#include "world/terrain/background_tiles.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "testkit/world_fixture.h"
#include "world/terrain/waterside_data.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

class BackgroundTiles : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Size(30);
    // A warm day keeps grass from turning cold; the cold cases lower DayTemp to 30 themselves.
    WorldState.DayTemp = 80;
    // Level ground, so any corner that Corners leaves alone stays flat.
    for (auto& e : Elevation_Map.Cells()) e = 100;
  }
  // The corners of cell (5, 5): itself, then clockwise from the right.
  void Corners(int e0, int e1, int e2, int e3) {
    Elevation_Map(5, 5) = static_cast<std::uint8_t>(e0);
    Elevation_Map(6, 5) = static_cast<std::uint8_t>(e1);
    Elevation_Map(6, 6) = static_cast<std::uint8_t>(e2);
    Elevation_Map(5, 6) = static_cast<std::uint8_t>(e3);
  }
  // This reads Background_Map, so it only sees the result while World_Busy is off.
  std::int16_t Tile(int x = 5, int y = 5, int level = 0) {
    Update_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(level));
    return Background_Map(x, y, level);
  }
};

TEST_F(BackgroundTiles, LandTilesFollowTheGrassAndTheSlope) {
  struct Case {
    const char* name;
    int e0, e1, e2, e3;
    int grass;
    std::int16_t dayTemp;
    bool useTerrain;
    std::int16_t expected;
  } cases[] = {
      {"slope 2 + 4", 100, 101, 101, 100, 5, 80, false, 211},
      {"high ground turns cold", 126, 127, 127, 126, 3, 80, false, 351},
      {"not with USETERRAIN", 126, 127, 127, 126, 3, 80, true, 171},
      {"h 20 gives grass 10", 120, 121, 120, 120, 3, 80, false, 307},
      {"h 23 gives grass 11", 123, 124, 123, 123, 3, 80, false, 327},
      {"cold day: t 29", 100, 100, 100, 101, 2, 30, false, 353},
      {"grass above 12 keeps", 130, 131, 130, 130, 13, 80, false, 367},
      {"grass 22 and above", 100, 101, 100, 100, 22, 80, false, 607},
  };
  for (const Case& c : cases) {
    Corners(c.e0, c.e1, c.e2, c.e3);
    Grass_Map(5, 5, 0) = static_cast<std::uint8_t>(c.grass);
    WorldState.DayTemp = c.dayTemp;
    // -1 switches USETERRAIN on, which turns the cold high-ground tile 351 into 171.
    Settings.USETERRAIN = c.useTerrain ? -1 : 0;
    EXPECT_EQ(Tile(), c.expected) << c.name;
  }
}

TEST_F(BackgroundTiles, AFlatCellKeepsItsVariantOnceDrawn) {
  Grass_Map(5, 5, 0) = 5;
  random.Push(0.5);
  // By the header's flat range, 203 is 100 + 20 * 5 + variant 3.
  EXPECT_EQ(Tile(), 203);
  random.Push(0.99);
  // The cell already shows a flat variant, so the queued draw of 0.99 does not replace it.
  EXPECT_EQ(Tile(), 203) << "recomputed, the variant stays";
  Background_Map(5, 5, 0) = 205;
  // 205 lies outside variants 0..4, so the tile is recomputed and comes out as 200.
  EXPECT_EQ(Tile(), 200) << "variant 5 is not kept";

  // A cold day on flat ground at sea level: t = 29, so grass 2 turns 12.
  Grass_Map(6, 6, 0) = 2;
  WorldState.DayTemp = 30;
  Background_Map(6, 6, 0) = 0;
  ScriptedRandom draws{0.1};
  // 340 is 100 + 20 * 12 with variant 0.
  EXPECT_EQ(Tile(6, 6), 340);
  Settings.NOSEASONS = -1;
  Background_Map(6, 6, 0) = 0;
  // With NOSEASONS the cold turn does not happen: 140 is 100 + 20 * 2.
  EXPECT_EQ(Tile(6, 6), 140);
}

TEST_F(BackgroundTiles, ChosenSurfacesAndWater) {
  Grass_Map(5, 5, 0) = 130;
  // Grass 130 is a chosen surface, so the tile does not come from the slope or a variant.
  EXPECT_EQ(Tile(), 30);
  for (int x = 4; x <= 6; ++x) {
    for (int y = 4; y <= 6; ++y) SurfaceWater(x, y) = 7;
  }
  struct Case {
    int depth;
    std::int16_t expected;
  } depths[] = {{7, 40}, {8, 41}, {47, 48}, {48, 49}, {255, 49}, {1, 40}};
  for (const Case& c : depths) {
    SurfaceWater(5, 5) = static_cast<std::uint8_t>(c.depth);
    EXPECT_EQ(Tile(), c.expected) << "depth " << c.depth;
  }
}

TEST_F(BackgroundTiles, ShoresAndTunnelEdgesComeFromTheirTables) {
  WatersideTiles[0] = {128, 2, 61};  // water to the left, land above
  WatersideTiles[1] = {0, 0, -99};
  UndersideTiles[0] = {0, 0, 999};   // never used
  UndersideTiles[1] = {32, 0, 551};  // dug below
  UndersideTiles[2] = {0, 0, -99};

  SurfaceWater(5, 5) = 10;
  SurfaceWater(4, 5) = 10;
  EXPECT_EQ(Tile(), 61);
  SurfaceWater(5, 4) = 10;
  EXPECT_EQ(Tile(), 50) << "no row matches";

  // Rock underground: with no usable row, the tile is 557.
  EXPECT_EQ(Tile(5, 5, 1), 557) << "rock, no row matches, the first row unused";
  Grass_Map(5, 6, 1) = 1;
  EXPECT_EQ(Tile(5, 5, 1), 551);
  EXPECT_EQ(Tile(5, 6, 1), 19) << "dug ground";
  Grass_Map(7, 7, 1) = 105;
  EXPECT_EQ(Tile(7, 7, 1), 5);
  for (int x = 9; x <= 11; ++x) {
    for (int y = 9; y <= 11; ++y) Grass_Map(x, y, 1) = 2;
  }
  Grass_Map(10, 10, 1) = 0;
  // An undug cell ringed by dug ground.
  EXPECT_EQ(Tile(10, 10, 1), 550);
}

TEST_F(BackgroundTiles, EdgeCellsKeepTheirTiles) {
  struct Case {
    int x, y;
    bool water;
  } cases[] = {{1, 5, true}, {5, 29, true}, {29, 5, false}, {5, 29, false}, {0, 5, false}, {30, 30, false}};
  for (const Case& c : cases) {
    Background_Map(c.x, c.y, 0) = 77;
    SurfaceWater(c.x, c.y) = c.water ? 9 : 0;
    Grass_Map(c.x, c.y, 0) = 4;
    EXPECT_EQ(Tile(c.x, c.y), 77) << c.x << "," << c.y;
  }
  Grass_Map(29, 5, 0) = 120;
  EXPECT_EQ(Tile(29, 5), 20) << "a chosen surface needs no far corners";
}

TEST_F(BackgroundTiles, WhileTheWorldTickRunsTilesGoToThePendingGrid) {
  Grass_Map(5, 5, 0) = 140;
  Background_Map(5, 5, 0) = 11;
  // During the tick the new tile goes only to Background_Map_Pending, so Background_Map keeps 11.
  World_Busy = -1;
  Update_Background_Map(5, 5, 0);
  EXPECT_EQ(Background_Map(5, 5, 0), 11);
  EXPECT_EQ(Background_Map_Pending(5, 5, 0), 40);
  Grass_Map(5, 5, 1) = 3;
  // The public entry takes the same path underground and also writes to the pending grid.
  modWorld_Update_Background(5, 5, 1);
  EXPECT_EQ(Background_Map_Pending(5, 5, 1), 19);
}

TEST_F(BackgroundTiles, TheFlatVariantReadsTheShownTile) {
  struct Case {
    std::int16_t tile;
    std::int16_t expected;
  } cases[] = {{100, 100}, {103, 103}, {105, 100}, {106, 0}, {121, 101}, {485, 100}, {486, 0}, {500, 0}, {99, 0}};
  for (const Case& c : cases) {
    Background_Map(3, 3, 0) = c.tile;
    EXPECT_EQ(modWorld_Is_Background_Flat(3, 3), c.expected) << c.tile;
  }
}

}  // namespace
