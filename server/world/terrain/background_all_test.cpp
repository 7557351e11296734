/*
 * Checks that the whole-map pass gives the same tiles as the one-cell updates on a mixed map,
 * except for new flat variants. Also checks that new variants are evenly spread and follow the
 * game draw, and that a busy world gets its tiles in the pending grid.
 */
#include "world/terrain/background_all.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "testkit/world_fixture.h"
#include "world/terrain/background_rules.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/waterside_data.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

class WholeMapTiles : public WorldTest {
 protected:
  // The map size; cells run from 0 to kSide on each axis.
  static constexpr int kSide = 40;

  // Hills, ponds, chosen surfaces, cold high ground and tunnels, from a fixed recipe.
  void MakeVariedMap() {
    Size(kSide);
    UseDemoContent();
    Init_Waterside_Data();
    WorldState.DayTemp = 45;
    unsigned v = 7;
    // A fixed-seed linear congruential generator that returns 15 bits, so the map is the same on
    // every run. The order of the next() calls below decides every value.
    auto next = [&v] { return v = v * 1103515245u + 12345u, (v >> 16) & 0x7fff; };
    for (int x = 0; x <= kSide; ++x) {
      for (int y = 0; y <= kSide; ++y) {
        // Elevation is 100 to 102 in blocks of six cells, with about one cell in 29 raised by 25
        // to make slopes.
        Elevation_Map(x, y) = static_cast<std::uint8_t>(100 + (x / 6 + y / 6) % 3 + (next() % 29 == 0 ? 25 : 0));
        // Water lies only within a radius of about 6.3 around (20, 15), with depths from 0 to 59
        // that include dry cells.
        SurfaceWater(x, y) =
            static_cast<std::uint8_t>((x - 20) * (x - 20) + (y - 15) * (y - 15) < 40 ? next() % 60 : 0);
        // About one cell in eight gets a chosen surface from 100 to 149; the rest get grass
        // numbers from 0 to 29.
        Grass_Map(x, y, 0) = static_cast<std::uint8_t>(next() % 8 == 0 ? 100 + next() % 50 : next() % 30);
        // About a third of the underground cells are dug or chosen (0 to 119); the rest are rock
        // (0).
        Grass_Map(x, y, 1) = static_cast<std::uint8_t>(next() % 3 == 0 ? next() % 120 : 0);
        // Random shown tiles from 0 to 499 give some cells a flat variant to keep.
        Background_Map(x, y, 0) = static_cast<std::int16_t>(next() % 500);
      }
    }
  }
};

// The row of a flat land tile (100 + 20 g + variant, or 160 + 20 g + variant
// from grass number 22 on) without its variant; -1 for any other tile.
int FlatRow(std::int16_t tile) { return tile >= 100 && (tile - 100) % 20 <= 5 ? (tile - 100) / 20 : -1; }

std::vector<std::int16_t> Tiles() { return {Background_Map.Cells().begin(), Background_Map.Cells().end()}; }

TEST_F(WholeMapTiles, TheWholeMapPassGivesWhatTheCellByCellUpdatesGive) {
  MakeVariedMap();
  const std::vector<std::int16_t> before = Tiles();
  for (int x = 0; x <= kSide; ++x) {
    for (int y = 0; y <= kSide; ++y) {
      Update_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
      Update_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1);
    }
  }
  const std::vector<std::int16_t> byCell = Tiles();

  // The shown tiles are restored before the second run because kept variants depend on them.
  std::copy(before.begin(), before.end(), Background_Map.Cells().begin());
  Update_Every_Background_Tile();
  const std::vector<std::int16_t> byPass = Tiles();
  ASSERT_EQ(byPass.size(), byCell.size());
  int fresh = 0;
  for (std::size_t i = 0; i < byPass.size(); ++i) {
    if (byPass[i] == byCell[i]) continue;
    // Only a new flat variant may differ, and only where the cell had none to keep.
    ASSERT_NE(FlatRow(byCell[i]), -1) << "cell " << i << ": " << byPass[i] << " against " << byCell[i];
    ASSERT_EQ(FlatRow(byPass[i]), FlatRow(byCell[i])) << "cell " << i;
    // The two results may differ only where the cell had no variant to keep and each run drew its
    // own.
    ASSERT_EQ(background::FlatVariantOf(before[i]), 0) << "cell " << i << " had a variant to keep";
    ++fresh;
  }
  EXPECT_GT(fresh, 100) << "the map has flat cells that draw";
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(WholeMapTiles, NewVariantsAreEvenlySpreadAndFollowTheGameDraw) {
  Size(400);
  UseDemoContent();
  Init_Waterside_Data();
  WorldState.DayTemp = 80;
  for (int x = 0; x <= 400; ++x) {
    for (int y = 0; y <= 400; ++y) {
      Elevation_Map(x, y) = 100;
      Grass_Map(x, y, 0) = 5;
    }
  }
  const auto run = [](double draw) {
    // Zeroed tiles carry no variant to keep, so every flat cell draws a new one.
    std::fill(Background_Map.Cells().begin(), Background_Map.Cells().end(), std::int16_t{0});
    ScriptedRandom draws{draw};
    Update_Every_Background_Tile();
    return Tiles();
  };
  const std::vector<std::int16_t> first = run(0.25);
  int count[6] = {};
  int cells = 0;
  // Cells 1 to 398 on each axis: the last playable row and column have no far corners and get no
  // tile. With grass 5 and no slope, each tile is 200 plus its variant.
  for (int x = 1; x <= 398; ++x) {
    for (int y = 1; y <= 398; ++y) {
      const int variant = Background_Map(x, y, 0) - 200;
      ASSERT_GE(variant, 0);
      ASSERT_LE(variant, 5);
      ++count[variant];
      ++cells;
    }
  }
  // Each variant must be within 1% of the cells (about 1,584 of 158,404) of an even sixth.
  for (int v = 0; v < 6; ++v) EXPECT_NEAR(count[v], cells / 6.0, cells * 0.01) << "variant " << v;
  EXPECT_EQ(run(0.25), first) << "the same draw gives the same map";
  EXPECT_NE(run(0.75), first);
}

TEST_F(WholeMapTiles, WhileTheWorldTickRunsThePassFillsThePendingGrid) {
  MakeVariedMap();
  const std::vector<std::int16_t> shown(Background_Map.Cells().begin(), Background_Map.Cells().end());
  // A nonzero World_Busy sends every write to the pending grid and leaves the shown tiles as they
  // were.
  World_Busy = -1;
  Update_Every_Background_Tile();
  EXPECT_EQ(std::vector<std::int16_t>(Background_Map.Cells().begin(), Background_Map.Cells().end()), shown);
  EXPECT_NE(Background_Map_Pending(5, 5, 1), 0);
}

}  // namespace
