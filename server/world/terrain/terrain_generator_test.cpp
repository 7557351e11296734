/*
 * Creates whole worlds from chosen seeds with the demo content and checks the generator's rules on
 * the resulting layers. These cover one world per seed, island heights and channel depths, sea
 * levels, starting ground water, features cut at a small map's edge, and error and warning lines.
 * Two tests call the shaping primitives and Is_Flat directly.
 */
#include "world/terrain/terrain_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "core/settings/settings.h"
#include "platform/random.h"
#include "testkit/world_fixture.h"
#include "world/terrain/ground_height.h"
#include "world/terrain/mining_test_support.h"
#include "world/terrain/terrain_shaping.h"
#include "world/terrain/world_create.h"
#include "world/world_maps.h"

namespace {

// Folds each byte of the cells into h by xor, then multiply, so a change to any byte changes the
// result in all but rare cases.
template <class T>
void Mix(std::uint64_t& h, std::span<const T> cells) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(cells.data());
  for (std::size_t i = 0; i < cells.size_bytes(); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
}

// Covers seven layers in a fixed order. Equal values for two creations mean the layers match, as
// far as the hash can tell.
std::uint64_t Layers_Hash() {
  std::uint64_t h = 14695981039346656037ull;
  Mix(h, std::as_const(Elevation_Map).Cells());
  Mix(h, std::as_const(SurfaceWater).Cells());
  Mix(h, std::as_const(Grass_Map).Cells());
  Mix(h, std::as_const(Background_Map).Cells());
  Mix(h, std::as_const(GroundWater_Map).Cells());
  Mix(h, std::as_const(AirWater_Map).Cells());
  Mix(h, std::as_const(Mining_Map).Cells());
  return h;
}

class TerrainGenerator : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    mining_test::ForgetOres();  // only the demo's ores, none another test left
    UseDemoContent();
    platform::SetRandomSource(nullptr);  // the seeded generator, as a real creation uses
  }
  void Create(std::int32_t seed) {
    Set_Creation_Seed(seed);
    modWorld_Create_World(0);
  }
};

TEST_F(TerrainGenerator, OneSeedGivesOneWorldAndAnotherSeedAnother) {
  Size(300, true);
  Create(777);
  const std::uint64_t first = Layers_Hash();
  Create(777);
  EXPECT_EQ(Layers_Hash(), first);
  Create(778);
  EXPECT_NE(Layers_Hash(), first);
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(TerrainGenerator, TheIslandStandsAboveItsChannelAndTheSeasFillTheLowGround) {
  Size(400);
  // Capping elevation at 110 makes the island's fill stop exactly at 110.
  Settings.MAXELEVATION = 110;
  Create(4242);
  EXPECT_FALSE(Logged("Error")) << Log();
  EXPECT_TRUE(Logged("Water Count = ")) << Log();
  EXPECT_GE(Elevation_Map(100, 100), 110);
  for (int a = 195; a <= 205; ++a) {
    for (int b = 0; b <= 205; ++b) {
      ASSERT_LE(Elevation_Map(a, b), 90) << a << ", " << b;
      ASSERT_LE(Elevation_Map(b, a), 90) << b << ", " << a;
    }
  }
  // The sea fills every cell up to a surface of 107, and nothing above 101.
  int wet = 0;
  for (int x = 0; x <= 400; ++x) {
    for (int y = 0; y <= 400; ++y) {
      const int e = Elevation_Map(x, y);
      // Seas give water 107 - e wherever e is 101 or less, and leave higher ground dry.
      ASSERT_EQ(SurfaceWater(x, y), e <= 101 ? 107 - e : 0) << x << ", " << y;
      wet += SurfaceWater(x, y) != 0;
      ASSERT_EQ(Grass_Map(x, y, 0), Settings.DEFAULTSURFACE);
    }
  }
  EXPECT_GT(wet, 0);
  EXPECT_GE(Background_Map(198, 100, 0), 40) << "open water in the channel";
  EXPECT_LE(Background_Map(198, 100, 0), 49);
  // Shores take their tiles from waterside.ini where a row matches.
  int shores = 0;
  int patterned = 0;
  // A shore is a wet cell whose east neighbour is dry. Over half of them must carry a tile above
  // 50.
  for (int x = 2; x <= 398; ++x) {
    for (int y = 2; y <= 398; ++y) {
      if (SurfaceWater(x, y) == 0 || SurfaceWater(x + 1, y) != 0) continue;
      ++shores;
      patterned += Background_Map(x, y, 0) > 50;
    }
  }
  EXPECT_GT(shores, 0);
  EXPECT_GT(patterned, shores / 2);
}

TEST_F(TerrainGenerator, WithoutWaterNothingIsWetAndTheGroundWaterIsDry) {
  Size(300, true);
  Settings.NOWATER = -1;
  Create(5);
  EXPECT_TRUE(Logged("Water Count = 0")) << Log();
  for (const std::uint8_t w : std::as_const(SurfaceWater).Cells()) ASSERT_EQ(w, 0);
  // With no surface water, every ground-water cell starts at 200.
  for (const std::uint8_t g : std::as_const(GroundWater_Map).Cells()) ASSERT_EQ(g, 200);
}

TEST_F(TerrainGenerator, TheSimulationLayersStartWetUnderWaterAndTheAirFull) {
  Size(300, true);
  Create(6);
  int wet = 0;
  for (int x = 0; x <= 300; ++x) {
    for (int y = 0; y <= 300; ++y) {
      ASSERT_EQ(GroundWater_Map(x, y), SurfaceWater(x, y) != 0 ? 250 : 200);
      wet += SurfaceWater(x, y) != 0;
    }
  }
  EXPECT_GT(wet, 0);
  for (const std::int16_t a : std::as_const(AirWater_Map).Cells()) ASSERT_EQ(a, 8000);
}

TEST_F(TerrainGenerator, AMapSmallerThanTheIslandCutsItAtTheEdge) {
  // At size 120, the island's fill stops at 119, and the channel cells past the edge are skipped.
  Size(120);
  Create(11);
  EXPECT_FALSE(Logged("Error")) << Log();
  EXPECT_GE(Elevation_Map(119, 119), 110);
}

TEST_F(TerrainGenerator, AnErrorEndsTheGenerationWithItsStage) {
  Size(300);
  // 300 does not fit a byte, so Surfaces fails in stage 6, after Seas has logged its line.
  Settings.DEFAULTSURFACE = 300;
  Create(8);
  EXPECT_TRUE(Logged("Error_Make_Map_5 : Overflow : stage=6")) << Log();
  EXPECT_TRUE(Logged("Water Count = ")) << "the stages before it ran";
}

TEST_F(TerrainGenerator, ADrawThatNeverGivesARidgeDirectionEndsWithAWarning) {
  Size(120);
  // With every draw at 0.5, no ridge cell sees a draw above 0.75, so each rise ends at
  // MAXELEVATION or at the round limit.
  ScriptedRandom steady{0.5};  // floor(1.5) - 1 is 0 both ways, every time
  Create(9);
  EXPECT_TRUE(Logged("Warning: Make_Map_5 : no ridge direction drawn, east taken")) << Log();
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(TerrainGenerator, TheGeneratorsShapingMatchesRaiseAndLowerCellForCell) {
  Size(40);
  Settings.MAXELEVATION = 130;
  // A linear congruential step drives both passes with the same sequence from seed 99.
  auto op = [](std::uint32_t& s) { return s = s * 1664525u + 1013904223u, s >> 8; };
  CheckedGrid<std::uint8_t> reference;
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& e : Elevation_Map.Cells()) e = 100;
    std::uint32_t s = 99;
    Shaper shape;
    // 3000 operations on cells 0..40, with counts 1..6, two thirds of them raises.
    for (int i = 0; i < 3000; ++i) {
      const int x = static_cast<int>(op(s) % 41);
      const int y = static_cast<int>(op(s) % 41);
      const int count = static_cast<int>(op(s) % 6) + 1;
      const bool raise = op(s) % 3 != 0;
      std::int16_t step = 1;
      const auto sx = static_cast<std::int16_t>(x);
      const auto sy = static_cast<std::int16_t>(y);
      const auto n = static_cast<std::int16_t>(count);
      if (pass == 0 && raise) {
        Raise_Map(sx, sy, n, step, 0);
      } else if (pass == 0) {
        Lower_Map(sx, sy, n, step, 0, -1);
      } else if (raise) {
        shape.Raise(x, y, count);
      } else {
        shape.Lower(x, y, count);
      }
    }
    // Pass 0 applies Raise_Map and Lower_Map straight to Elevation_Map and keeps the result. Pass
    // 1 repeats the same operations through a Shaper, whose work must be in Elevation_Map when the
    // two are compared.
    if (pass == 0) reference = Elevation_Map;
  }
  EXPECT_TRUE(std::equal(Elevation_Map.Cells().begin(), Elevation_Map.Cells().end(), reference.Cells().begin()));
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(TerrainGenerator, IsFlatAsksTheTwoByTwoBlockOnThePlayableMap) {
  Size(40);
  for (auto& e : Elevation_Map.Cells()) e = 100;
  // This cell breaks the four blocks that contain it, those with upper left corners in 10..11,
  // 20..21, while (12, 20) stays flat.
  Elevation_Map(11, 21) = 101;
  struct Case {
    std::int16_t x, y, flat;
  } cases[] = {
      {5, 5, -1}, {10, 20, 0}, {11, 20, 0}, {10, 21, 0}, {11, 21, 0}, {12, 20, -1},
      {39, 5, 0},  // the far corner is off the playable map
      {0, 5, 0},   {5, 0, 0},
  };
  // Blocks starting on row or column 0 count as off the playable map.
  for (const Case& c : cases) EXPECT_EQ(Is_Flat(c.x, c.y), c.flat) << c.x << ", " << c.y;
}

}  // namespace
