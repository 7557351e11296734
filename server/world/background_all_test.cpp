/*
 * Checks that the whole-map background pass gives the same tiles, and uses the same random draws
 * in the same order, as cell-by-cell updates on a varied map. It also checks that while World_Busy
 * is set, the pass writes the pending grid and leaves the shown grid alone.
 */
#include "world/background_all.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/world_fixture.h"
#include "world/background_tiles.h"
#include "world/waterside_data.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

class WholeMapTiles : public WorldTest {
 protected:
  static constexpr int kSide = 40;

  // Hills, ponds, chosen surfaces, cold high ground and tunnels, from a fixed recipe.
  void MakeVariedMap() {
    Size(kSide);
    UseDemoContent();
    Init_Waterside_Data();
    WorldState.DayTemp = 45;
    unsigned v = 7;
    // A fixed linear congruential generator seeded with 7 makes the same map on every run.
    auto next = [&v] { return v = v * 1103515245u + 12345u, (v >> 16) & 0x7fff; };
    for (int x = 0; x <= kSide; ++x) {
      for (int y = 0; y <= kSide; ++y) {
        Elevation_Map(x, y) = static_cast<std::uint8_t>(100 + (x / 6 + y / 6) % 3 + (next() % 29 == 0 ? 25 : 0));
        SurfaceWater(x, y) =
            static_cast<std::uint8_t>((x - 20) * (x - 20) + (y - 15) * (y - 15) < 40 ? next() % 60 : 0);
        Grass_Map(x, y, 0) = static_cast<std::uint8_t>(next() % 8 == 0 ? 100 + next() % 50 : next() % 30);
        Grass_Map(x, y, 1) = static_cast<std::uint8_t>(next() % 3 == 0 ? next() % 120 : 0);
        Background_Map(x, y, 0) = static_cast<std::int16_t>(next() % 500);
      }
    }
  }
};

TEST_F(WholeMapTiles, TheWholeMapPassGivesWhatTheCellByCellUpdatesGive) {
  MakeVariedMap();
  // Kept so both runs start from the same tiles, which feed the flat variant choice.
  const std::vector<std::int16_t> before(Background_Map.Cells().begin(), Background_Map.Cells().end());
  std::vector<double> draws;
  for (int i = 0; i < 5000; ++i) draws.push_back((i * 7 % 13) / 13.0);

  ScriptedRandom cellDraws{};
  for (double d : draws) cellDraws.Push(d);
  // x outer, y inner, level 0 then 1: the order whose draws the pass must reproduce.
  for (int x = 0; x <= kSide; ++x) {
    for (int y = 0; y <= kSide; ++y) {
      Update_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
      Update_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1);
    }
  }
  const std::vector<std::int16_t> byCell(Background_Map.Cells().begin(), Background_Map.Cells().end());
  const std::size_t used = cellDraws.Used();
  // Guards against a map so plain that few draws are taken and the order goes untested.
  ASSERT_GT(used, 100u);

  // Restores the starting tiles before the second run.
  std::copy(before.begin(), before.end(), Background_Map.Cells().begin());
  ScriptedRandom passDraws{};
  for (double d : draws) passDraws.Push(d);
  Update_Every_Background_Tile();
  const std::vector<std::int16_t> byPass(Background_Map.Cells().begin(), Background_Map.Cells().end());
  EXPECT_EQ(byPass, byCell);
  EXPECT_EQ(passDraws.Used(), used) << "the same draws in the same order";
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(WholeMapTiles, WhileTheWorldTickRunsThePassFillsThePendingGrid) {
  MakeVariedMap();
  const std::vector<std::int16_t> shown(Background_Map.Cells().begin(), Background_Map.Cells().end());
  // While this is set, the pass writes Background_Map_Pending.
  World_Busy = -1;
  Update_Every_Background_Tile();
  EXPECT_EQ(std::vector<std::int16_t>(Background_Map.Cells().begin(), Background_Map.Cells().end()), shown);
  EXPECT_NE(Background_Map_Pending(5, 5, 1), 0);
}

}  // namespace
