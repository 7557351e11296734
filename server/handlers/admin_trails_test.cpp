/*
 * Tests that a super administrator's step leaves the item trail and the surface trail on the cells
 * around him, and that nothing is left without the super flag or the right to build. The fixture
 * builds one walker and grants super rights everywhere through the settings, and each test turns
 * single trails on before calling Apply_Admin_Trails directly.
 */
#include "handlers/admin_trails.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kStone = 45;

// A walker on connection 1, slot 1, standing at (20, 20) of a 60-cell map
// with every trail off.
class AdminTrailsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Definition(kStone).Name.Assign("Stone");
    PlayerRecord& p = world.Character(1, 1, 20, 20);
    p.ItemTrail = 0;
    // Per the fixture's own comment every trail starts off, so -1 is the off value for the surface
    // trail and 32000 for the elevation trail.
    p.SurfaceTrail = -1;
    p.ElevationTrail = 32000;
    p.SuperAdmin = -1;
    Settings.ALLOWSUPERALLRIGHTS = -1;
  }
  PlayerRecord& Walker() { return PlayerAt(1); }
  SmallWorld world{60};
};

TEST_F(AdminTrailsTest, TrailsMarkTheCellsOfASuperAdministratorWhoMayBuildThere) {
  Walker().ItemTrail = kStone;
  Apply_Admin_Trails(1, 1);
  ASSERT_NE(MapItems(20, 20, 0), 0);
  EXPECT_EQ(Items.at(MapItems(20, 20, 0)).ItemID, kStone);

  Walker().ItemTrail = -1;
  Apply_Admin_Trails(1, 1);
  EXPECT_EQ(MapItems(20, 20, 0), 0) << "-1 deletes the item stepped on";

  Walker().ItemTrail = 0;
  Walker().SurfaceTrail = 9;
  Walker().SurfaceTrailWidth = 3;
  Apply_Admin_Trails(1, 1);
  // Counting over the 11 by 11 window around (20, 20) also proves that no cell outside the 3 by 3
  // square got surface 9.
  int marked = 0;
  for (int x = 15; x <= 25; ++x)
    for (int y = 15; y <= 25; ++y) marked += Grass_Map(x, y, 0) == 9;
  EXPECT_EQ(marked, 9) << "width 3 covers the cells from -1 to +1";
  EXPECT_EQ(Grass_Map(19, 19, 0), 9);
  EXPECT_EQ(Grass_Map(21, 21, 0), 9);
}

TEST_F(AdminTrailsTest, NoTrailWithoutTheFlagOrTheRightToBuild) {
  Walker().ItemTrail = kStone;
  Walker().SuperAdmin = 0;
  Apply_Admin_Trails(1, 1);
  EXPECT_EQ(MapItems(20, 20, 0), 0) << "not a super administrator";

  Walker().SuperAdmin = -1;
  Settings.ALLOWSUPERALLRIGHTS = 0;
  Apply_Admin_Trails(1, 1);
  EXPECT_EQ(MapItems(20, 20, 0), 0) << "land he may not build on";

  // ALLOWSUPERALLRIGHTS is still 0 here, so only the ultra flag can explain the item that appears.
  Walker().UltraAdmin = -1;
  Apply_Admin_Trails(1, 1);
  EXPECT_NE(MapItems(20, 20, 0), 0) << "an ultra administrator builds anywhere";
}

}  // namespace
