/*
 * Checks the exported text: inactive sectors show 0 whatever their category, only level 0 appears,
 * and the last row and column are left out.
 */
#include "world/spawn_map_export.h"

#include <gtest/gtest.h>

#include "monsters/monster_spawns.h"
#include "testkit/world_fixture.h"

namespace {

using SpawnMapExport = WorldTest;

TEST_F(SpawnMapExport, TheSurfaceCategoriesWithoutTheLastRowAndColumn) {
  Size(150);  // spawn sectors 0..2
  Monster_Spawn_Map(1, 0, 0) = {-1, 12};
  Monster_Spawn_Map(0, 1, 0) = {0, 9};  // a category without the mark is not shown
  Monster_Spawn_Map(2, 0, 0) = {-1, 5};
  Monster_Spawn_Map(1, 1, 1) = {-1, 8};
  modWorld_Export_Monster_Spawn_Map();
  // Row 0 is sector (0,0) and then (1,0) with 12. Sector (2,0) is in the last column and is
  // dropped, as is the 8 on level 1.
  EXPECT_EQ(folder.Read("monsterspawnmap.csv"), "0,12,  \r\n0,0, \r\n");
}

TEST_F(SpawnMapExport, AnUpperBoundOfNineteenGivesNineteenLinesOfNineteen) {
  Size(150);
  Monster_Spawn_Map.Redim({0, 19}, {0, 19}, {0, 1});
  Monster_Spawn_Map(18, 18, 0) = {-1, 3};
  Monster_Spawn_Map(19, 0, 0) = {-1, 4};  // the last column is left out
  modWorld_Export_Monster_Spawn_Map();
  std::string zeros;
  for (int i = 0; i < 19; ++i) zeros += "0,";
  std::string expected;
  for (int row = 0; row < 18; ++row) expected += zeros + " \r\n";
  // Row 18 holds 18 zeros (36 characters) and then the 3 from column 18.
  expected += zeros.substr(0, 36) + "3,  \r\n";
  EXPECT_EQ(folder.Read("monsterspawnmap.csv"), expected);
}

}  // namespace
