#include "world/terrain/tile_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "testkit/scripted_random.h"
#include "testkit/world_fixture.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// Lengths below, at and across the eight cells taken at a time; pending tiles
// below 1 (none, or a negative left by a failed update) never replace a shown one.
TEST(ShowPendingTiles, OnlyTilesAboveZeroReplaceTheShownOnes) {
  for (const std::size_t length : {0u, 1u, 7u, 8u, 9u, 16u, 21u}) {
    SCOPED_TRACE(length);
    std::vector<std::int16_t> pending(length), shown(length + 3), expected;
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = static_cast<std::int16_t>(500 + i);
    for (std::size_t i = 0; i < length; ++i) {
      static constexpr std::int16_t kValues[] = {0, 1, -1, 32767, -32768, 250};
      pending[i] = kValues[(i * 5) % 6];
    }
    expected = shown;
    for (std::size_t i = 0; i < length; ++i) {
      if (pending[i] > 0) expected[i] = pending[i];
    }
    Show_Pending_Tiles(pending, shown);
    EXPECT_EQ(shown, expected);
  }
}

class TileWriterTest : public WorldTest {
 protected:
  void TearDown() override {
    World_Busy = 0;
    WorldTest::TearDown();
  }
};

// Shown tiles of every value in and around the flat variants' range, on
// level ground, by water and by a slope, up to the map's edges: the marks
// say exactly which surface updates take a draw.
TEST_F(TileWriterTest, MarksExactlyTheSurfaceUpdatesThatDraw) {
  constexpr int kN = 40;
  Size(kN, true);
  World_Busy = -1;
  std::vector<std::int16_t> values = {-32768, -1, 0, 99, 486, 487, 500, 32767};
  for (int t = 100; t <= 485; ++t) values.push_back(static_cast<std::int16_t>(t));
  std::size_t k = 0;
  for (int y = 0; y <= kN; ++y) {
    for (int x = 0; x <= kN; ++x) {
      Elevation_Map(x, y) = 100;
      Grass_Map(x, y, 0) = 3;
      Background_Map(x, y, 0) = values[k++ % values.size()];
    }
  }
  SurfaceWater(5, 5) = 3;
  Elevation_Map(20, 20) = 101;  // the cells with (20, 20) as a corner slope
  Tile_Writer tiles;
  ASSERT_TRUE(tiles.Fast());
  std::vector<std::uint8_t> marks(static_cast<std::size_t>((kN + 1) * (kN + 1)), 7);
  tiles.Mark_Surface_Draws(marks.data());
  ScriptedRandom draws;
  for (int i = 0; i < (kN + 1) * (kN + 1); ++i) draws.Push(0.5);
  for (int y = 0; y <= kN; ++y) {
    for (int x = 0; x <= kN; ++x) {
      const std::size_t before = draws.Used();
      tiles.Update(x, y, 0);
      ASSERT_EQ(marks[static_cast<std::size_t>(x + (kN + 1) * y)], draws.Used() - before)
          << x << "," << y << " shown " << Background_Map(x, y, 0);
    }
  }
}

// A block's water tiles from a patch are the one-cell update's, cell for
// cell: wet and dry cells mixed round every cell, deep and shallow water,
// blocks at the map's corners and one wider than a row of the patch's bits.
TEST_F(TileWriterTest, WaterBlockFromAPatchGivesTheOneCellTiles) {
  constexpr int kN = 90;
  Size(kN, true);
  for (int y = 0; y <= kN; ++y) {
    for (int x = 0; x <= kN; ++x) {
      Elevation_Map(x, y) = 100;
      Grass_Map(x, y, 0) = 3;
      const bool wet = ((x * 31 + y * 17) ^ (x * y)) % 7 < 4 || (x > 30 && x < 50 && y > 30 && y < 50);
      SurfaceWater(x, y) = wet ? static_cast<std::uint8_t>(1 + (x * 3 + y) % 200) : 0;
    }
  }
  struct Block {
    int x1, y1, x2, y2;
  };
  for (const Block& b : {Block{0, 0, 19, 19}, Block{20, 40, 39, 59}, Block{71, 71, kN, kN}, Block{1, 1, 88, 30}}) {
    SCOPED_TRACE(testing::Message() << b.x1 << "," << b.y1 << " to " << b.x2 << "," << b.y2);
    const std::size_t stride = static_cast<std::size_t>(b.x2 - b.x1 + 3);
    std::vector<std::uint8_t> patch(stride * static_cast<std::size_t>(b.y2 - b.y1 + 3), 0);
    for (int y = b.y1 - 1; y <= b.y2 + 1; ++y) {
      for (int x = b.x1 - 1; x <= b.x2 + 1; ++x) {
        if (x < 0 || x > kN || y < 0 || y > kN) continue;
        patch[static_cast<std::size_t>(y - b.y1 + 1) * stride + static_cast<std::size_t>(x - b.x1 + 1)] =
            SurfaceWater(x, y);
      }
    }
    for (auto& t : Background_Map.Cells()) t = -7;
    Tile_Writer fromPatch;
    ASSERT_TRUE(fromPatch.Fast());
    fromPatch.Update_Water_Block_From(patch.data(), stride, b.x1, b.y1, b.x2, b.y2);
    const std::vector<std::int16_t> got(Background_Map.Cells().begin(), Background_Map.Cells().end());
    for (auto& t : Background_Map.Cells()) t = -7;
    Tile_Writer oneByOne;
    for (int x = b.x1; x <= b.x2; ++x) {
      for (int y = b.y1; y <= b.y2; ++y) oneByOne.Update_Water(x, y);
    }
    const std::vector<std::int16_t> want(Background_Map.Cells().begin(), Background_Map.Cells().end());
    EXPECT_EQ(got, want);
  }
}

}  // namespace
