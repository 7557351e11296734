/*
 * Checks modWorld_Redim_Maps through the fixture's Size. The cases cover the grid and table
 * bounds, the layout of cells in memory, when the simulation layers are full-sized, that tables
 * are emptied, Map_Check's limits, and a map too small for its sector grids.
 */
#include "world/world_maps.h"

#include <gtest/gtest.h>

#include "accounts/bans/ban_records.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/containers.h"
#include "items/item_spawns.h"
#include "items/item_texts.h"
#include "items/map/map_items.h"
#include "monsters/monster_spawns.h"
#include "testkit/world_fixture.h"
#include "world/stores/nature_stores.h"

namespace {

using MapLayers = WorldTest;

// Side 1000 gives 1001 x 1001 cells per level, twice that for two-level grids, 50 x 50 land
// parcels and 20 x 20 x 2 = 800 spawn sectors.
TEST_F(MapLayers, ASideOf1000GivesEveryGridItsBounds) {
  Size(1000);
  EXPECT_EQ(Elevation_Map.Cells().size(), 1001u * 1001u);
  EXPECT_EQ(Mining_Map.Cells().size(), 1001u * 1001u);
  EXPECT_EQ(Background_Map.Cells().size(), 2u * 1001u * 1001u);
  EXPECT_EQ(MapItems.Cells().size(), 2u * 1001u * 1001u);
  EXPECT_EQ(Land_Owner_Map.Range(1).Last, 49);
  EXPECT_EQ(Land_Owner_Map.Cells().size(), 2500u);
  EXPECT_EQ(Monster_Spawn_Map.Range(1).Last, 19);
  EXPECT_EQ(Monster_Spawn_Map.Cells().size(), 800u);
}

// x runs fastest, so (3, 4, 0) sits 3 + 1001 * 4 cells in. Level 1 lies a whole 1001 x 1001 plane
// after level 0.
TEST_F(MapLayers, TheSecondLevelFollowsTheWholeFirst) {
  Size(1000);
  const std::uint8_t* base = Grass_Map.Cells().data();
  EXPECT_EQ(&Grass_Map(3, 4, 1) - &Grass_Map(3, 4, 0), 1001 * 1001);
  EXPECT_EQ(&Grass_Map(3, 4, 0) - base, 3 + 1001 * 4);
}

// Size with its second argument true sizes the layers for the simulation: 50 x 50 sectors at side
// 1000.
TEST_F(MapLayers, SimulationLayersAreFullOnlyWithSimRules) {
  Size(1000);
  for (auto size : {GroundWater_Map.Cells().size(), AirWater_Map.Cells().size(), AirRain_Map.Cells().size(),
                    Average_Elevation_Map.Cells().size()}) {
    EXPECT_EQ(size, 1u);
  }
  EXPECT_FALSE(Sim_Layers_In_Use());
  // Turning SIMRULES on after sizing does not enlarge the one-element layers, so they still count
  // as not in use.
  Settings.SIMRULES = -1;  // switched on by a reload: the layers stay as sized
  EXPECT_FALSE(Sim_Layers_In_Use());

  Size(1000, true);
  EXPECT_EQ(GroundWater_Map.Cells().size(), 1001u * 1001u);
  EXPECT_EQ(AirWater_Map.Cells().size(), 50u * 50u);
  EXPECT_EQ(AirRain_Map.Cells().size(), 50u * 50u);
  EXPECT_EQ(Average_Elevation_Map.Cells().size(), 50u * 50u);
  EXPECT_TRUE(Sim_Layers_In_Use());
}

// Entry 3 is filled before sizing; reading it back as 0 afterwards shows the sizing clears the
// table rather than only resizing it.
TEST_F(MapLayers, TablesStartEmptyWithTheirFirstBounds) {
  ItemSpawns.Redim(80, false);
  ItemSpawns.at(3).ItemID = 9;
  Size(100);
  struct Case {
    const char* table;
    int lower;
    int upper;
    int expectedLower;
    int expectedUpper;
  } cases[] = {
      {"Volcanoes", Volcanoes.Lower(), Volcanoes.Upper(), 1, 5},
      {"LavaFlows", LavaFlows.Lower(), LavaFlows.Upper(), 1, 50},
      {"ItemSpawns", ItemSpawns.Lower(), ItemSpawns.Upper(), 0, 50},
      {"ItemTexts", ItemTexts.Lower(), ItemTexts.Upper(), 0, 50},
      {"Containers", Containers.Lower(), Containers.Upper(), 0, 50},
      {"ItemDefTexts", ItemDefTexts.Lower(), ItemDefTexts.Upper(), 0, 50},
      {"MonsterSpawns", MonsterSpawns.Lower(), MonsterSpawns.Upper(), 0, 50},
      {"Streams", Streams.Lower(), Streams.Upper(), 1, 100},
      {"FishAreas", FishAreas.Lower(), FishAreas.Upper(), 1, 20},
      {"TempBans", TempBans.Lower(), TempBans.Upper(), 0, 20},
      {"IpBans", IpBans.Lower(), IpBans.Upper(), 0, 20},
      {"IpExceptions", IpExceptions.Lower(), IpExceptions.Upper(), 0, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.lower, c.expectedLower) << c.table;
    EXPECT_EQ(c.upper, c.expectedUpper) << c.table;
  }
  EXPECT_EQ(ItemSpawns.at(3).ItemID, 0);
}

// Corners 1 and 999 pass; 0 or 1000 on either axis, level 2 or -1, and a negative x all fail.
TEST_F(MapLayers, MapCheckAcceptsOnlyThePlayableMap) {
  Size(1000);
  struct Case {
    std::int16_t x, y, level;
    std::int16_t expected;
  } cases[] = {
      {1, 1, 0, -1},   {999, 999, 1, -1}, {0, 5, 0, 0},  {1000, 5, 0, 0}, {5, 0, 0, 0},
      {5, 1000, 1, 0}, {5, 5, 2, 0},      {5, 5, -1, 0}, {-3, 5, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Map_Check(c.x, c.y, c.level), c.expected) << c.x << "," << c.y << "," << c.level;
  }
}

// Before each case the tables get sizes Size would not give them (5 x 5 parcels, 4 x 4 x 2 = 32
// spawn sectors, Streams up to 7), so whatever is left unchanged shows where the sizing stopped.
// At side 22 the parcels shrink to one and the spawn sectors raise; at side 9 the parcels raise
// first. The elevation grid comes earlier, so it is sized in both cases.
TEST_F(MapLayers, ATooSmallMapStopsTheSizingAtTheFirstNegativeBound) {
  struct Case {
    int side;
    bool landSized;
  } cases[] = {
      {22, true},  // one parcel, but spawn sectors 0..-1
      {9, false},  // parcels 0..-1 already
  };
  for (const Case& c : cases) {
    ClearLog();
    Land_Owner_Map.Redim({0, 4}, {0, 4});
    Monster_Spawn_Map.Redim({0, 3}, {0, 3}, {0, 1});
    Streams.Redim(7, false);
    Size(c.side);
    // The failed step leaves exactly one log line, the guard's name.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modWorld_Redim_Maps"}) << c.side;
    EXPECT_EQ(Elevation_Map.Cells().size(), static_cast<std::size_t>((c.side + 1) * (c.side + 1))) << c.side;
    EXPECT_EQ(Land_Owner_Map.Cells().size(), c.landSized ? 1u : 25u) << c.side;
    EXPECT_EQ(Monster_Spawn_Map.Cells().size(), 32u) << c.side << ": the sizing stopped before it";
    EXPECT_EQ(Streams.Upper(), 7) << c.side;
  }
}

}  // namespace
