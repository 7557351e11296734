/*
 * Each test types a land command through the shared harness and measures the result on a 61 by 61
 * ground map preset to 100. Effects are read from the Ground() sum over all cells, from single
 * elevations, from grass values and from the replies. Bad inputs are checked to leave the map as
 * it was, to log no error and to answer with the command's usage line. Ranks are set through
 * Admin().UltraAdmin, SuperAdmin, BuilderAdmin and Super_Only.
 */
#include "world/admin/land_tools.h"

#include "items/defs/item_defs.h"
#include "items/map/map_items.h"
#include "world/admin/admin_tools_test_support.h"

namespace {

using LandToolsTest = AdminToolsTest;

TEST_F(LandToolsTest, RaiseAndLowerMoveTheGroundByTheCountTheRankAllows) {
  struct Case {
    const char* text;
    bool ultra;
    // The change is measured as the map's total ground minus 100 times 61 times 61, so ground that
    // a raise moves onto a neighbour still counts.
    long change;  // ground added (or taken) over the whole map
  } cases[] = {
      {"/RAISE", true, 1},       {"/raise 9", false, 5},  {"/RAISE 9", true, 9},
      {"/RAISE 0", true, 1},     {"/LOWER 500", true, -100}, {"/LOWER 9", false, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (std::uint8_t& e : Elevation_Map.Cells()) e = 100;
    Admin().UltraAdmin = c.ultra ? -1 : 0;
    Settings.ALLOWSUPERALLRIGHTS = -1;
    // World_Busy is set before the command so the test can see it restored afterwards.
    World_Busy = -1;
    Type(c.text);
    EXPECT_EQ(Ground() - 100L * 61 * 61, c.change);
    EXPECT_EQ(World_Busy, -1) << "the world tick's flag comes back";
  }
  // These inputs are a word, a negative number, a number past 16 bits and the lowest 32-bit
  // number. Each must give the usage line, not an error.
  for (const char* bad : {"/RAISE many", "/RAISE -3", "/RAISE 40000", "/LOWER -2147483648"}) {
    SCOPED_TRACE(bad);
    for (std::uint8_t& e : Elevation_Map.Cells()) e = 100;
    Replies();
    Type(bad);
    EXPECT_EQ(Ground(), 100L * 61 * 61) << "nothing moved";
    EXPECT_FALSE(Logged("Error_"));
    EXPECT_EQ(Replies(), std::vector<std::string>{bad[1] == 'R' ? "Usage: /RAISE [count]"
                                                                : "Usage: /LOWER [count, at most 100]"});
  }
}

TEST_F(LandToolsTest, LevelBringsTheSquareFromTheCallerToHisHeight) {
  struct Case {
    const char* text;
    bool ultra;
    int side;
    const char* reply;
  } cases[] = {
      {"/LEVEL 30", false, 21, "Level 20"},
      {"/LEVEL 30", true, 31, "Level 30"},
      {"/LEVEL 0", true, 2, "Level 1"},
      {"/LEVEL -2147483648", true, 1, "Usage: /LEVEL [size, at most 50]"},
      {"/LEVEL -1", true, 1, "Usage: /LEVEL [size, at most 50]"},
      {"/LEVEL 2 3", true, 1, "Usage: /LEVEL [size, at most 50]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.ultra ? " ultra" : " super"));
    for (std::uint8_t& e : Elevation_Map.Cells()) e = 100;
    // The caller's cell at 101 sets the height for the square. Counting cells at 101 afterwards
    // gives the side of the square squared.
    Elevation_Map(kX, kY) = 101;
    if (!c.ultra) Super_Only();
    Admin().UltraAdmin = c.ultra ? -1 : 0;
    Type(c.text);
    EXPECT_EQ(Replies(), std::vector<std::string>{c.reply});
    int raised = 0;
    for (int x = 0; x <= 60; ++x)
      for (int y = 0; y <= 60; ++y) raised += Elevation_Map(x, y) == 101;
    EXPECT_EQ(raised, c.side * c.side);
    EXPECT_EQ(Elevation_Map(kX + c.side - 1, kY + c.side - 1), 101);
  }
}

TEST_F(LandToolsTest, LevelAndIslandStopAtTheMapsEdge) {
  // From 50,50 a size of 20 would reach 70, but the square stops at 59, the last cell.
  Admin().Xpos = Admin().Ypos = 50;
  Elevation_Map(50, 50) = 101;
  Type("/LEVEL 20");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Level 20"});
  EXPECT_EQ(Elevation_Map(59, 59), 101);
  EXPECT_EQ(Elevation_Map(60, 60), 100) << "the last row and column are no part of the map";
  EXPECT_FALSE(Logged("Error_"));
}

TEST_F(LandToolsTest, IslandClampsItsHeightAndSize) {
  struct Case {
    const char* text;
    const char* reply;
    int height;
  } cases[] = {
      {"/ISLAND ", "Island e=102 w=1", 102},
      {"/ISLAND 50,10", "Island e=130 w=10", 130},
      {"/ISLAND -40,3", "Island e=70 w=3", 100},  // a cell above the target is not lowered
      {"/ISLAND 5,60", "Island e=105 w=50", 105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (std::uint8_t& e : Elevation_Map.Cells()) e = 100;
    Type(c.text);
    EXPECT_EQ(Replies(), std::vector<std::string>{c.reply});
    EXPECT_EQ(Elevation_Map(kX, kY), c.height);
  }
  // These are a missing size, a word for the height, a negative size and a height past the typed
  // range.
  for (const char* bad : {"/ISLAND 5", "/ISLAND x,3", "/ISLAND 5,-1", "/ISLAND 1e9,3"}) {
    Type(bad);
    EXPECT_FALSE(Logged("Error_")) << bad;
    EXPECT_EQ(Replies(), std::vector<std::string>{"Usage: /ISLAND [elevation, size at most 50]"}) << bad;
  }
}

TEST_F(LandToolsTest, IslandEndsBelowATargetTheGroundCannotReach) {
  // With MAXELEVATION at 110, the climb toward 130 must stop at 110 and not loop forever.
  Settings.MAXELEVATION = 110;
  Type("/ISLAND 30,2");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Island e=130 w=2"});
  EXPECT_EQ(Elevation_Map(kX, kY), 110);
}

TEST_F(LandToolsTest, LevelWaterTakesANumberFromTopAdministratorsOnly) {
  WorldState.WaterLevel = 2;
  Type("/LEVELWATER 5");
  EXPECT_EQ(WorldState.WaterLevel, 5);
  std::vector<std::string> got = Replies();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), "Water level set to 105");

  // Super_Only takes away UltraAdmin, so the typed 9 is ignored and the stored 5 is laid again.
  Super_Only();
  Type("/LEVELWATER 9");
  EXPECT_EQ(WorldState.WaterLevel, 5);
  got = Replies();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), "Water level set to 105");

  Admin().SuperAdmin = 0;
  Admin().BuilderAdmin = -1;
  Type("/LEVELWATER");
  got = Replies();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), "Water level set to 105") << "builders reach it too";
}

TEST_F(LandToolsTest, TempChangeTakesOnlyTemperaturesOfOneByte) {
  WorldState.Temp = 60;
  Type("/TEMPCHANGE 40");
  EXPECT_EQ(WorldState.Temp, 40);
  // Each bad temperature must leave the earlier 40 in place.
  for (const char* bad : {"/TEMPCHANGE 300", "/TEMPCHANGE -1", "/TEMPCHANGE", "/TEMPCHANGE warm"}) {
    SCOPED_TRACE(bad);
    world.Clear();
    Type(bad);
    EXPECT_EQ(WorldState.Temp, 40);
    EXPECT_FALSE(Logged("Error_"));
    EXPECT_EQ(Replies(), std::vector<std::string>{"Usage: /TEMPCHANGE <temperature from 0 to 255>"});
  }
}

TEST_F(LandToolsTest, SurfaceIxySkipsTheMinusSignAndChecksItsCell) {
  // The minus sign is skipped, so dy -2 lands at kY+2.
  Type("/SURFACEIXY 120,3,-2");
  EXPECT_EQ(Grass_Map(kX + 3, kY + 2, 0), 120);
  Type("/SURFACEIXY 7");
  EXPECT_EQ(Grass_Map(kX, kY + 7, 0), 0);
  Type("/SURFACEIXY 9,0,0");
  EXPECT_EQ(Grass_Map(kX, kY, 0), 9);
  Type("/SURFACEIXY 300,0,0");
  EXPECT_EQ(Grass_Map(kX, kY, 0), 9) << "outside 0..255 nothing happens";

  // Raising this one cell to 104 makes it not flat, so surface 150 is refused there.
  Elevation_Map(kX + 1, kY + 1) = 104;
  Type("/SURFACEIXY 150,1,1");
  EXPECT_EQ(Replies().back(), "Surface must be flat at (21, 21)");
  EXPECT_EQ(Grass_Map(kX + 1, kY + 1, 0), 0);

  // An x offset of 40 takes the cell off the map, and the guard logs it.
  Type("/SURFACEIXY 5,40,0");
  EXPECT_TRUE(Logged("Error_modMisc_SurfaceIXY"));
  Type("/SURFACEIXY ,1,1");
  EXPECT_EQ(Grass_Map(kX + 1, kY + 1, 0), 0) << "an empty field is an error";
}

TEST_F(LandToolsTest, TrailCommandsSetAndClearTheTrails) {
  world.Definition(45).Name.Assign("Stone Wall");
  struct Case {
    const char* text;
    const char* reply;
  } cases[] = {
      {"/ITEMTRAIL stone wall", "Item Trail set to : 45  (use -1 to delete and blank for stop)"},
      {"/ITEMTRAIL -1", "Item Trail set to : -1  (use -1 to delete and blank for stop)"},
      {"/ITEMTRAIL", "Item trail is OFF"},
      {"/ELEVATIONTRAIL 5", "Elevation Trail set to : 105 (use <blank> to turn off)"},
      {"/ELEVATIONTRAIL", "Elevation trail is OFF"},
      {"/SURFACETRAIL", "Surface trail is OFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Type(c.text);
    const std::vector<std::string> got = Replies();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), c.reply);
    if (std::string(c.text) == "/ITEMTRAIL stone wall") {
      EXPECT_NE(MapItems(kX, kY, 0), 0) << "the item is laid at once";
    }
    if (std::string(c.text) == "/ITEMTRAIL -1") {
      EXPECT_EQ(MapItems(kX, kY, 0), 0) << "and the cell's item is deleted at once";
    }
  }
  EXPECT_EQ(Admin().ItemTrail, 0);
  // These are the off values of the three trails: 0 for items, 32000 for elevation and -1 for
  // surface.
  EXPECT_EQ(Admin().ElevationTrail, 32000);
  EXPECT_EQ(Admin().SurfaceTrail, -1);
  Type("/SURFACETRAILWIDTH 9");
  EXPECT_EQ(Admin().SurfaceTrailWidth, 9);
  Type("/SURFACETRAIL 7");
  EXPECT_EQ(Admin().SurfaceTrail, 7);
  EXPECT_EQ(Admin().SurfaceTrailWidth, 1) << "a new surface trail starts one cell wide";
  // Below UltraAdmin the test shows a typed width of 9 capped to 5.
  Super_Only();
  Replies();
  Type("/SURFACETRAILWIDTH 9");
  EXPECT_EQ(Admin().SurfaceTrailWidth, 5);
  Type("/STREAMTRAIL");
  EXPECT_EQ(Replies(), (std::vector<std::string>{"Surface Trail Width = 5", "Stream Trail = True"}));
  EXPECT_EQ(Admin().StreamTrail, -1);
}

TEST_F(LandToolsTest, CaveInAllFillsTheUnclaimedUnderground) {
  // Both cells on layer 1 are unclaimed here, so the cave-in must zero them and delete the item at
  // 30,40.
  Grass_Map(5, 5, 1) = 100;
  Grass_Map(30, 40, 1) = 1;
  world.Item(7, 30, 40, 1);
  Type("/CAVEINALL");
  EXPECT_TRUE(Logged("@@@ NOTE: /CAVEINALL :: by"));
  EXPECT_EQ(Replies(), (std::vector<std::string>{"Caving in ALL unclaimed land...", "...done."}));
  EXPECT_EQ(Grass_Map(5, 5, 1), 0);
  EXPECT_EQ(Grass_Map(30, 40, 1), 0);
  EXPECT_EQ(MapItems(30, 40, 1), 0);
}

TEST_F(LandToolsTest, ToolsNeedTheirRank) {
  // With neither rank set, raise and temperature change must move no ground. After Super_Only, the
  // cave-in must not start.
  Admin().UltraAdmin = 0;
  Admin().SuperAdmin = 0;
  Type("/RAISE 3");
  Type("/TEMPCHANGE 10");
  EXPECT_EQ(Ground(), 100L * 61 * 61);
  Super_Only();
  Type("/CAVEINALL");
  for (const std::string& r : Replies()) EXPECT_NE(r, "Caving in ALL unclaimed land...");
}

}  // namespace
