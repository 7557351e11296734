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
  EXPECT_EQ(folder.Read("monsterspawnmap.csv"), "0,12,  \r\n0,0, \r\n");
}

}  // namespace
