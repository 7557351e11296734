/*
 * Tests the weather passes on a 200-cell map: the start of rain, evaporation, rain, wind, and the
 * spread of ground water and springs. Each test writes layer cells directly and scripts the game's
 * random draws with ScriptedRandom. It then runs one pass and checks cells, rain flags, wind state
 * and, where it matters, how many draws were taken. Every test starts from flat ground at sea
 * level with water level 0. The wind starts facing 6 with its countdown at 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/settings/settings.h"
#include "monsters/monster_defs.h"
#include "testkit/scripted_random.h"
#include "testkit/world_fixture.h"
#include "world/terrain/background_tiles.h"
#include "world/weather/air.h"
#include "world/weather/ground_water.h"
#include "world/weather/rain.h"
#include "world/weather/sector_cells.h"
#include "world/weather/wind.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// A map of 200 cells: sectors 0..9 each way.
class WeatherTest : public WorldTest {
 protected:
  // Ground at 100 with water level 0 puts every cell exactly at sea (100 + 0), so rain lands on
  // the surface until a test raises a cell to 101.
  void SetUp() override {
    WorldTest::SetUp();
    Size(200, true);
    modMonster_Reset_Load_Globals();
    for (auto& e : Elevation_Map.Cells()) e = 100;
    for (auto& a : Average_Elevation_Map.Cells()) a = 100;
    WorldState.WaterLevel = 0;
    WorldState.WindDirection = 6;
    // A countdown of 1 lets the wind act on its first pass; a countdown of 3 only counts down.
    WorldState.WindCountdown = 1;
  }
};

// Used() of zero shows that each pass stops before any random choice, not only before it writes
// water.
TEST_F(WeatherTest, WithoutTheSimulationLayersEveryPassReturnsAtOnce) {
  Size(200, false);
  SurfaceWater(5, 5) = 10;
  ScriptedRandom draws{0.99};
  modWorld_Process_Air();
  modWorld_Process_Rain();
  modWorld_Process_Wind();
  modWorld_Process_Ground_Water(1);
  EXPECT_EQ(SurfaceWater(5, 5), 10);
  EXPECT_EQ(draws.Used(), 0U);
}

TEST_F(WeatherTest, RainStartsOnlyAbove8000) {
  struct Case {
    std::int16_t air;
    double draw;
    bool rains;
  };
  // At 8500 the two draws pin the edge: 0.49 starts rain and 0.5 does not. At 9000 even 0.999
  // starts it, and at 7999 a draw of 0 does not.
  for (const Case& c : {Case{7999, 0.0, false}, Case{8500, 0.49, true}, Case{8500, 0.5, false}, Case{9000, 0.999, true}}) {
    SCOPED_TRACE(c.air);
    AirWater_Map(3, 3) = c.air;
    AirRain_Map(3, 3) = 0;
    ScriptedRandom draws{c.draw};
    modWorld_Process_Air();
    EXPECT_EQ(AirRain_Map(3, 3) != 0, c.rains);
  }
}

// Cell (45, 5) lies in sector 45 / 20 = 2 and (65, 5) in sector 3. The full sector stays at 32767
// while its cell still gives up a unit.
TEST_F(WeatherTest, EvaporationFeedsTheSectorAndSaturates) {
  SurfaceWater(45, 5) = 2;
  AirWater_Map(2, 0) = 32767;
  SurfaceWater(65, 5) = 2;
  ScriptedRandom draws{0.96};
  modWorld_Process_Air();
  EXPECT_EQ(SurfaceWater(45, 5), 1);
  EXPECT_EQ(AirWater_Map(2, 0), 32767) << "held at the top instead of wrapping";
  EXPECT_EQ(AirWater_Map(3, 0), 1);
}

// 215 / 20 is 10, past the last sector 9, so it clamps to 9. 32000 + 1000 = 33000 clamps to 32767.
TEST_F(WeatherTest, SectorsOfALastPartialSectorCountInTheLastOne) {
  EXPECT_EQ(Sector_Of(199, 9), 9);
  EXPECT_EQ(Sector_Of(215, 9), 9);
  EXPECT_EQ(Air_Add(32000, 1000), 32767);
}

// Air 5000 is more than the sector's 400 cells, so every cell is tried once: (20, 20) soaks a unit
// into the ground, (20, 21) refuses it, and the other 398 take surface water, 399 drops in all.
// With the air at 4000 or more, the pass keeps the rain without a draw.
TEST_F(WeatherTest, RainFallsUntilTheAirIsDry) {
  AirWater_Map(1, 1) = 5000;
  AirRain_Map(1, 1) = 1;
  Elevation_Map(20, 20) = 101;  // above sea: into the ground
  Elevation_Map(20, 21) = 101;
  GroundWater_Map(20, 21) = 250;  // full: the air keeps the drop
  modWorld_Process_Rain();
  EXPECT_EQ(GroundWater_Map(20, 20), 1);
  EXPECT_EQ(GroundWater_Map(20, 21), 250);
  EXPECT_EQ(SurfaceWater(20, 22), 1);
  EXPECT_EQ(AirWater_Map(1, 1), 5000 - 399);
  EXPECT_NE(AirRain_Map(1, 1), 0);

  // With three units on 400 cells the walk stops after the third drop, sets the air to 0 and
  // clears the flag. The draw of 0.0 is not above 3 / 4000, so chance does not end the rain first.
  AirWater_Map(1, 1) = 3;
  ScriptedRandom keepsRaining{0.0};
  modWorld_Process_Rain();
  EXPECT_EQ(AirWater_Map(1, 1), 0);
  EXPECT_EQ(AirRain_Map(1, 1), 0) << "dry air ends the rain";
}

// Sector (1, 1) holds the cells 20..39 each way; its rain goes column by
// column, and the cell that takes the last of the air is the last to get a drop.
// Sectors rain and take their tiles one after another: the border tiles of
// a sector read its neighbours as they stand then, so the rain of a later
// sector (here the one below, whose dry cells it wets) is not in them, and
// that of an earlier one (here the one above) is.
TEST_F(WeatherTest, ASectorsBorderTilesSeeTheLaterSectorsBeforeTheirRain) {
  for (int x = 20; x <= 39; ++x) {
    for (int y = 0; y <= 19; ++y) SurfaceWater(x, y) = 0;   // sector (1, 0): dry until its rain
    for (int y = 20; y <= 39; ++y) SurfaceWater(x, y) = 5;  // sector (1, 1): wet
    for (int y = 40; y <= 59; ++y) SurfaceWater(x, y) = 0;  // sector (1, 2): dry until its rain
  }
  // With 5000 air each of the three sectors wets all its cells by one: rows 19 and 40 go from 0 to
  // 1, and rows 20..39 go from 5 to 6.
  for (const int j : {0, 1, 2}) {
    AirRain_Map(1, j) = 1;
    AirWater_Map(1, j) = 5000;  // steady rain, a drop on every cell
  }
  modWorld_Process_Rain();
  // The tile (x, y) would get if the three cells of dryRow beside it were 0. The cells and the
  // shown tile are put back afterwards, so the board is left as it was.
  const auto tile_if = [](int x, int y, int dryRow) {
    std::vector<std::uint8_t> kept;
    for (int cx = x - 1; cx <= x + 1; ++cx) kept.push_back(SurfaceWater(cx, dryRow));
    for (int cx = x - 1; cx <= x + 1; ++cx) SurfaceWater(cx, dryRow) = 0;
    const std::int16_t shown = Background_Map(x, y, 0);
    Update_Water_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    const std::int16_t tile = Background_Map(x, y, 0);
    Background_Map(x, y, 0) = shown;
    for (int cx = x - 1; cx <= x + 1; ++cx) SurfaceWater(cx, dryRow) = kept[static_cast<std::size_t>(cx - x + 1)];
    return tile;
  };
  // (30, 39) borders row 40. Its stored tile matches row 40 dry, and a redraw now, with row 40 at
  // 1, gives a different tile.
  const std::int16_t lower = Background_Map(30, 39, 0);
  EXPECT_EQ(lower, tile_if(30, 39, 40)) << "the sector below had not rained yet";
  Update_Water_Background_Map(30, 39);
  EXPECT_NE(lower, Background_Map(30, 39, 0));
  // (30, 20) borders row 19, which rained before sector (1, 1) drew its tiles. A redraw keeps the
  // tile, while row 19 dry would give another.
  const std::int16_t upper = Background_Map(30, 20, 0);
  Update_Water_Background_Map(30, 20);
  EXPECT_EQ(upper, Background_Map(30, 20, 0)) << "the sector above had rained";
  EXPECT_NE(upper, tile_if(30, 20, 19));
}

// Air at or below the sector's 400 cells rains cell by cell, x outer and y inner. Air 401 takes
// the every-cell path and leaves one unit. A refused cell costs no air, so the walk reaches one
// cell further.
TEST_F(WeatherTest, RainEndsAtTheCellThatTakesTheLastOfTheAir) {
  struct Case {
    const char* name;
    std::int16_t air;
    bool refusedCell;  // (20, 20) is above the sea with full ground water: no drop
    int drops;
    std::int16_t airAfter;
  };
  const std::vector<Case> cases = {
      {"dry within the second column", 25, false, 25, 0},
      {"dry at the last cell", 400, false, 400, 0},
      {"one drop left over", 401, false, 400, 1},
      {"a refused drop leaves its share", 400, true, 399, 1},
      {"a refused drop moves the end one cell on", 25, true, 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& w : SurfaceWater.Cells()) w = 0;
    for (auto& r : AirRain_Map.Cells()) r = 0;
    Elevation_Map(20, 20) = c.refusedCell ? 101 : 100;
    GroundWater_Map(20, 20) = c.refusedCell ? 250 : 0;
    AirWater_Map(1, 1) = c.air;
    AirRain_Map(1, 1) = 1;
    // A draw of 0.0 is never above air / 4000, so a sector under 4000 keeps raining.
    ScriptedRandom keepsRaining{0.0};
    modWorld_Process_Rain();
    int k = 0;  // the cell's place in the walk
    for (int x = 20; x <= 39; ++x) {
      for (int y = 20; y <= 39; ++y, ++k) {
        // For 25 drops: column 20 takes 20 of them, then (21, 20) to (21, 24) take five more. With
        // the refused cell the walk covers 26 cells.
        const bool reached = k < c.drops + (c.refusedCell ? 1 : 0);
        const bool wet = reached && !(c.refusedCell && x == 20 && y == 20);
        ASSERT_EQ(SurfaceWater(x, y), wet ? 1 : 0) << x << "," << y;
      }
    }
    EXPECT_EQ(GroundWater_Map(20, 20), c.refusedCell ? 250 : 0);
    EXPECT_EQ(AirWater_Map(1, 1), c.airAfter);
    EXPECT_EQ(AirRain_Map(1, 1) != 0, c.airAfter > 0);
  }
}

// Direction 6 carries column 9 to column 0 on the same row, wrapping at the edge. The rain flag
// goes with the air and stays behind only where air is left.
TEST_F(WeatherTest, WindCarriesTheAirAndWrapsAtTheEdges) {
  struct Case {
    const char* name;
    std::int16_t air;
    int targetAverage;
    int moved, stayed;
  };
  // At 2000 a quarter (500) moves, unless the target's average elevation is 21 or less; then all
  // of it moves.
  const std::vector<Case> cases = {
      {"below 2000 moves whole", 1999, 100, 1999, 0},
      {"2000 moves a quarter", 2000, 100, 500, 1500},
      {"2000 moves whole onto low ground", 2000, 21, 2000, 0},
      {"22 counts as high ground", 2000, 22, 500, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& a : AirWater_Map.Cells()) a = 0;
    for (auto& r : AirRain_Map.Cells()) r = 0;
    AirWater_Map(9, 4) = c.air;
    AirRain_Map(9, 4) = 1;
    Average_Elevation_Map(0, 4) = static_cast<std::uint8_t>(c.targetAverage);
    WorldState.WindDirection = 6;
    WorldState.WindCountdown = 1;
    ScriptedRandom draws{0.6};  // countdown 8; the wind keeps its direction
    modWorld_Process_Wind();
    EXPECT_EQ(AirWater_Map(0, 4), c.moved);
    EXPECT_EQ(AirWater_Map(9, 4), c.stayed);
    EXPECT_NE(AirRain_Map(0, 4), 0);
    EXPECT_EQ(AirRain_Map(9, 4) != 0, c.stayed != 0);
    EXPECT_EQ(WorldState.WindCountdown, 8);
    EXPECT_EQ(WorldState.WindDirection, 6);
  }
}

// Countdown 3 drops to 2 and no air moves. At 1 the wind blows and may turn.
TEST_F(WeatherTest, WindWaitsForItsCountdownAndTurns) {
  WorldState.WindCountdown = 3;
  AirWater_Map(2, 2) = 100;
  modWorld_Process_Wind();
  EXPECT_EQ(WorldState.WindCountdown, 2);
  EXPECT_EQ(AirWater_Map(2, 2), 100);

  // Draws 0.40 and 0.20 turn one step either way, 0.07 and 0.02 turn two steps, and 0.495 keeps 6.
  struct Turn {
    double draw;
    int direction;
  };
  // Ring around 6: ... 2, 3, [6], 9, 8 ...
  for (const Turn& t : {Turn{0.40, 3}, Turn{0.20, 9}, Turn{0.07, 2}, Turn{0.02, 8}, Turn{0.495, 6}}) {
    SCOPED_TRACE(t.draw);
    WorldState.WindDirection = 6;
    WorldState.WindCountdown = 1;
    ScriptedRandom draws{t.draw};
    modWorld_Process_Wind();
    EXPECT_EQ(WorldState.WindDirection, t.direction);
  }
}

// The centre gives one unit, only westward: 10 - 5 = 5 is below 6, while 11 - 5 = 6 is not. The
// centre ends at 5, and with fewer than ten units no spring forms.
TEST_F(WeatherTest, GroundWaterSpreadsToNeighboursNotFarAhead) {
  GroundWater_Map(50, 50) = 6;
  GroundWater_Map(49, 50) = 10;  // west: 10 - 5 < 6, gets a unit
  GroundWater_Map(51, 50) = 11;  // east: 11 - 5 = 6, gets nothing
  GroundWater_Map(50, 49) = 11;
  GroundWater_Map(50, 51) = 11;
  ScriptedRandom draws{0.0};
  EXPECT_FALSE(modWorld_Process_Ground_Water_XY(50, 50));
  EXPECT_EQ(GroundWater_Map(49, 50), 11);
  EXPECT_EQ(GroundWater_Map(51, 50), 11);
  EXPECT_EQ(GroundWater_Map(50, 50), 5);
}

TEST_F(WeatherTest, ASpringNeedsTenUnitsLowGroundAndRoom) {
  struct Case {
    const char* name;
    int ground, elevation, surface;
    bool spring;
  };
  const std::vector<Case> cases = {
      {"ten units at sea level", 10, 100, 0, true},
      {"nine units", 9, 100, 0, false},
      {"above sea level", 10, 101, 0, false},
      {"no room for five", 10, 100, 251, false},
      {"just room", 10, 100, 250, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With every neighbour full, all ten units stay for the spring. The spring adds 5 to the
    // surface: 250 + 5 = 255 still fits a byte, and 251 leaves no room.
    for (auto& g : GroundWater_Map.Cells()) g = 250;  // neighbours take nothing
    GroundWater_Map(50, 50) = static_cast<std::uint8_t>(c.ground);
    Elevation_Map(50, 50) = static_cast<std::uint8_t>(c.elevation);
    SurfaceWater(50, 50) = static_cast<std::uint8_t>(c.surface);
    ScriptedRandom draws{0.5, 0.8};  // no evaporation; the spring's draw
    EXPECT_EQ(modWorld_Process_Ground_Water_XY(50, 50), c.spring);
    EXPECT_EQ(SurfaceWater(50, 50), c.surface + (c.spring ? 5 : 0));
  }
  // No case may log an error, the spring that fills the surface to 255 included.
  EXPECT_FALSE(Logged("Error")) << Log();
}

}  // namespace
