/*
 * Tests of modWorld_Create_World under the demo content: the calendar reset, which map maker the
 * settings pick, the operator's seed against the clock's, what a new world keeps or empties, and
 * an error part way through. Most cases give a seed through Set_Creation_Seed, so no terminal is
 * asked.
 */
#include "world/terrain/world_create.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_spawns.h"
#include "testkit/world_fixture.h"
#include "world/stores/world_save.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// Creation reads the waterside tables from store files, so every case loads the demo content
// first.
class WorldCreation : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    UseDemoContent();
  }
};

TEST_F(WorldCreation, TheCalendarStartsAtYearOneMonthSixDayOneEightOClock) {
  Size(200);
  WorldState.Year = 7;
  WorldState.Minute = 33;
  WorldState.Seconds = 12;
  WorldState.BackupSlot = 4;
  Set_Creation_Seed(12345);
  modWorld_Create_World(0);
  EXPECT_EQ(WorldState.Year, 1);
  EXPECT_EQ(WorldState.Month, 6);
  EXPECT_EQ(WorldState.Day, 1);
  EXPECT_EQ(WorldState.Hour, 8);
  EXPECT_EQ(WorldState.Minute, 0);
  EXPECT_EQ(WorldState.Seconds, 0);
  EXPECT_EQ(WorldState.Spare1, 6);
  EXPECT_EQ(WorldState.WindDirection, 6);
  EXPECT_EQ(WorldState.WindCountdown, 10);
  EXPECT_EQ(WorldState.WaterLevel, 2);
  EXPECT_EQ(WorldState.BackupSlot, 4) << "fields creation does not name keep their values";
  EXPECT_TRUE(Logged("modWorld_Create_World : seed = 12345"));
}

TEST_F(WorldCreation, ASideOf200GivesTheFlatMap) {
  Size(200);
  WorldState.DayTemp = 80;
  Settings.DEFAULTSURFACE = 5;
  Set_Creation_Seed(9);
  modWorld_Create_World(0);
  for (int x = 0; x <= 200; x += 7) {
    for (int y = 0; y <= 200; y += 5) {
      EXPECT_EQ(Elevation_Map(x, y), 100);
      EXPECT_EQ(Grass_Map(x, y, 0), 5);
      EXPECT_EQ(Grass_Map(x, y, 1), 0);
      EXPECT_EQ(Terrain_Map(x, y), 1);
      EXPECT_EQ(SurfaceWater(x, y), 0);
    }
  }
  // Flat land of grass number 5 with a new variant; the last playable row has
  // no far corners and keeps its tile.
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{150, 198}}) {
    EXPECT_GE(Background_Map(x, y, 0), 200);
    EXPECT_LE(Background_Map(x, y, 0), 205);
  }
  EXPECT_EQ(Background_Map(199, 50, 0), 0);
  EXPECT_EQ(Background_Map(50, 50, 1), 557) << "solid rock with no tunnel near";
  EXPECT_EQ(World_Unsaveable, 0);
}

// On side 100 only FLATMAP picks the flat map; grass 3 at (40, 40) shows it ran instead of the
// generator.
TEST_F(WorldCreation, FlatMapOrTheGeneratorAsTheSettingsSay) {
  Size(100);
  Settings.FLATMAP = -1;
  Settings.DEFAULTSURFACE = 3;
  Set_Creation_Seed(9);
  modWorld_Create_World(0);
  EXPECT_EQ(Grass_Map(40, 40, 0), 3);
}

// A seed of 0 returns before anything is reset or logged. The given seed is still cleared, because
// that happens before the check.
TEST_F(WorldCreation, ASeedOfZeroChangesNothing) {
  Size(200);
  Elevation_Map(5, 5) = 140;
  WorldState.Year = 9;
  Set_Creation_Seed(0);
  modWorld_Create_World(0);
  EXPECT_EQ(Elevation_Map(5, 5), 140);
  EXPECT_EQ(WorldState.Year, 9);
  EXPECT_FALSE(Logged("seed"));
  EXPECT_FALSE(Creation_Seed().has_value()) << "the operator's seed serves one creation";
}

// A nonzero flag never asks. It takes Clock_Seed, which is 43200 at the fixture's noon, unless an
// operator's seed is waiting, and that seed is cleared after one use.
TEST_F(WorldCreation, WithoutAskingTheSeedComesFromTheClockUnlessTheOperatorGaveOne) {
  Size(200);
  modWorld_Create_World(-1);
  EXPECT_TRUE(Logged("modWorld_Create_World : seed = 43200")) << Log();  // noon
  // A conquest round made by "create SEED" takes the operator's seed, once.
  Set_Creation_Seed(31);
  modWorld_Create_World(-1);
  EXPECT_TRUE(Logged("modWorld_Create_World : seed = 31")) << Log();
  EXPECT_FALSE(Creation_Seed().has_value());
}

// Reset_Layers blanks the item pool, the map items and presence. Land owners and monster spawns
// are not touched.
TEST_F(WorldCreation, ANewWorldKeepsClaimsAndSpawnPointsAndEmptiesTheItemPool) {
  Size(200);
  Land_Owner_Map(2, 3).OwnerUUID = 55;
  MonsterSpawns.at(4).Active = -1;
  Items.at(6).ItemID = 12;
  MapItems(6, 6, 1) = 6;
  Presence_Map(7, 7, 0) = 3;
  Set_Creation_Seed(1);
  modWorld_Create_World(0);
  EXPECT_EQ(Land_Owner_Map(2, 3).OwnerUUID, 55);
  EXPECT_EQ(MonsterSpawns.at(4).Active, -1);
  EXPECT_EQ(Items.at(6), BlankItem);
  EXPECT_EQ(MapItems(6, 6, 1), 0);
  EXPECT_EQ(Presence_Map(7, 7, 0), 0);
}

// Grass 300 does not fit the byte layer, so the flat map raises Overflow after the calendar and
// layers were reset. Since the seed was already taken, the catch marks the world unsaveable.
TEST_F(WorldCreation, ASurfaceBeyondAByteStopsTheFlatMapAndBlocksSaving) {
  Size(200);
  Settings.DEFAULTSURFACE = 300;
  Set_Creation_Seed(3);
  modWorld_Create_World(0);
  EXPECT_TRUE(Logged("Error: modWorld_Create_World : Overflow"));
  EXPECT_EQ(WorldState.Year, 1) << "what was reset before the error stays reset";
  EXPECT_NE(World_Unsaveable, 0);
}

}  // namespace
