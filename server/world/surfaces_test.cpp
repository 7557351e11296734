/*
 * Tests the surface, fill, area, dig, cave, raise, lower and elevation commands on a flat world
 * where every elevation starts at 100, a surface change costs 5 gold, and gold is one money
 * definition worth 1. Walker places player 1 at (10, 10) with an emptied pack and, when asked,
 * gold in pack slot 3. Cases then check the texts sent, the cells written and the gold left.
 */
#include "world/surfaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "items/item_pool.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

constexpr std::int16_t kGold = 7;
constexpr int kX = 10;
constexpr int kY = 10;

class SurfacesTest : public ViewTest {
 protected:
  void SetUp() override {
    for (auto& e : Elevation_Map.Cells()) e = 100;
    Settings.PLAYERSURFACECOST = 5;
    // Gold is what the pack counts as gold: money of value 1.
    ItemDef& gold = world.Definition(kGold);
    gold.Class = ItemClassMoney;
    gold.Value = 1;
    // GoldItemID is shared state, so TearDown puts it back to 0 for later tests.
    GoldItemID = kGold;
  }
  void TearDown() override { GoldItemID = 0; }
  PlayerRecord& Walker(int z = 0, int gold = 0) {
    PlayerRecord& p = world.Character(1, 1, kX, kY, z);
    for (int s = 1; s <= 50; ++s) p.Inventory(s) = ItemRecord{};
    if (gold > 0) {
      p.Inventory(3).ItemID = kGold;
      p.Inventory(3).Quantity = gold;
    }
    return p;
  }
  // The record argument is unused; the total is always player 1's.
  int Gold(const PlayerRecord&) { return modPlayer_Total_Gold(1); }
};

struct SurfaceCase {
  const char* name;
  const char* typed;
  int rights = 0;  // 0 player, 1 plain administrator, 2 super administrator
  int z = 0;
  int gold = 10;
  // bumpy raises the +x neighbour to 101, which makes the caller's cell count as not flat.
  bool bumpy = false;
  // ownedByOther gives parcel (0, 0) an owner, which the cases expect to put the walker off his
  // own land.
  bool ownedByOther = false;
  bool special = false;
  std::vector<Said> said;
  int surface;  // the cell's value after (it starts at 3)
  int goldAfter = 10;
};

TEST_F(SurfacesTest, TheSurfaceCommandKeepsItsRulesAndTexts) {
  const std::vector<SurfaceCase> cases = {
      {"a plain administrator is refused silently", "\\SURFACE 120", 1, 0, 10, false, false, false, {}, 3},
      {"a super administrator writes any value", "\\SURFACE 77", 2, 0, 10, false, false, false, {}, 77},
      {"256 is out of every range", "\\SURFACE 256", 2, 0, 10, false, false, false,
       {Told("Surface range is 0 to 255", 6)}, 3},
      {"a player may not ask 99", "/SURFACE 99", 0, 0, 10, false, false, false,
       {Told("Surface range is 0, 100 to 139", 6)}, 3},
      {"nor 140", "/SURFACE 140", 0, 0, 10, false, false, false, {Told("Surface range is 0, 100 to 139", 6)}, 3},
      {"a player needs flat land, also for 0", "/SURFACE 0", 0, 0, 10, true, false, false,
       {Told("Land must be flat", 6)}, 3},
      {"an administrator needs it from 100 up", "/SURFACE 100", 2, 0, 10, true, false, false,
       {Told("Land must be flat", 6)}, 3},
      {"an administrator does not below 100", "/SURFACE 99", 2, 0, 10, true, false, false, {}, 99},
      {"a player off his land is refused", "/SURFACE 120", 0, 0, 10, false, true, false,
       {Told("You do not own the land", 6)}, 3},
      {"unless the special features are on", "/SURFACE 120", 0, 0, 10, false, true, true,
       {Told("You spend 5 gold to surface spot", 6)}, 120, 5},
      {"4 gold is not enough", "/SURFACE 120", 0, 0, 4, false, false, false,
       {Told("You need 5 gold to surface spot", 6)}, 3, 4},
      {"a player pays and the surface changes", "/SURFACE 120", 0, 0, 10, false, false, false,
       {Told("You spend 5 gold to surface spot", 6)}, 120, 5},
      {"a player cannot close a cave", "/SURFACE 0", 0, 1, 10, false, false, false,
       {Told("You spend 5 gold to surface spot", 6)}, 1, 5},
      {"a super administrator can", "/SURFACE 0", 2, 1, 10, false, false, false, {}, 0},
      {"letters change nothing", "/SURFACE abc", 2, 0, 10, false, false, false, {}, 3},
  };
  // The walker is rebuilt and the texts are cleared for each case, but the cell and its neighbour
  // are reset by hand because the cases share the maps.
  for (const SurfaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Grass_Map(kX, kY, c.z) = 3;
    Elevation_Map(kX + 1, kY) = c.bumpy ? 101 : 100;
    Land_Owner_Map.at(0, 0).OwnerUUID = c.ownedByOther ? 999 : 0;
    Settings.SPECIALFEATURES = c.special ? -1 : 0;
    PlayerRecord& p = Walker(c.z, c.gold);
    p.Admin = c.rights >= 1 ? -1 : 0;
    p.SuperAdmin = c.rights == 2 ? -1 : 0;
    world.Clear();
    modWorld_Change_Surface(1, c.typed);
    EXPECT_EQ(TextsTo(world, 1), c.said);
    EXPECT_EQ(Grass_Map(kX, kY, c.z), c.surface);
    // Only players pay, so gold is checked only for them.
    if (c.rights == 0) {
      EXPECT_EQ(Gold(p), c.goldAfter);
    }
  }
}

// At x 39, the last row inside the map, even all-100 land counts as not flat, so a super
// administrator is refused at 120.
TEST_F(SurfacesTest, SurfacesCannotBeChosenOnTheLastRowInside) {
  world.Character(1, 1, 39, 20).SuperAdmin = -1;
  PlayerAt(1).Admin = -1;
  modWorld_Change_Surface(1, "/SURFACE 120");
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("Land must be flat", 6)});
}

TEST_F(SurfacesTest, SurfaceFillPaintsTheThreeByThreeBlockOnly) {
  Walker();
  modWorld_Surface_Fill(1, "/SURFACEFILL 130");
  int painted = 0;
  // The 7 x 7 window around the caller finds exactly the painted 3 x 3 block; 300 is out of range
  // and changes nothing.
  for (int x = kX - 3; x <= kX + 3; ++x) {
    for (int y = kY - 3; y <= kY + 3; ++y) painted += Grass_Map(x, y, 0) == 130;
  }
  EXPECT_EQ(painted, 9);
  EXPECT_EQ(Grass_Map(kX - 1, kY + 1, 0), 130);
  modWorld_Surface_Fill(1, "/SURFACEFILL 300");  // silently nothing
  EXPECT_EQ(Grass_Map(kX, kY, 0), 130);
}

TEST_F(SurfacesTest, SurfaceAreaPaintsExactlyAHundredCellsAndStopsAtWallsAndItsOwnValue) {
  Walker();
  modWorld_Surface_Area(1, "/SURFACEAREA 110");
  int painted = 0;
  for (const auto g : Grass_Map.Cells()) painted += g == 110;
  // The open flat world holds more than 100 cells, so the budget alone stops the fill.
  EXPECT_EQ(painted, 100);
  modWorld_Surface_Area(1, "/SURFACEAREA 110");  // started on its own value: nothing
  painted = 0;
  for (const auto g : Grass_Map.Cells()) painted += g == 110;
  EXPECT_EQ(painted, 100);

  // Walls on every side of the cell keep the fill to it.
  world.Definition(30).Class = ItemClassWall;
  // Wall items on the four neighbours of (30, 30) leave only that cell painted.
  for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) world.Item(30, 30 + dx, 30 + dy);
  PlayerRecord& p = PlayerAt(1);
  p.Xpos = p.Ypos = 30;
  modWorld_Surface_Area(1, "/SURFACEAREA 111");
  painted = 0;
  for (const auto g : Grass_Map.Cells()) painted += g == 111;
  EXPECT_EQ(painted, 1);
}

TEST_F(SurfacesTest, DigWorksOnlyUndergroundAndCaveZeroOpensOneCell) {
  // At the surface, Dig writes nothing on either level.
  Walker(0);
  modWorld_Dig(1);
  EXPECT_EQ(Grass_Map(kX, kY, 0), 0);
  EXPECT_EQ(Grass_Map(kX, kY, 1), 0);
  PlayerAt(1).Zpos = 1;
  // UltraAdmin is set so the cave below is not stopped by the land check; the last test shows what
  // happens without it.
  PlayerAt(1).UltraAdmin = -1;
  modWorld_Dig(1);
  EXPECT_EQ(Grass_Map(kX, kY, 1), 1);

  Grass_Map(kX, kY, 1) = 0;
  // CAVE 0 runs the loop once, opening only the starting cell.
  ScriptedRandom draws{0.9, 0.9};
  modWorld_Make_Cave(1, "/CAVE 0");
  int open = 0;
  for (int x = 0; x <= 40; ++x) {
    for (int y = 0; y <= 40; ++y) open += Grass_Map(x, y, 1) != 0;
  }
  EXPECT_EQ(open, 1);
  EXPECT_EQ(Grass_Map(kX, kY, 1), 1);
}

TEST_F(SurfacesTest, ACaveOfLengthLOpensAtMostLPlusOneCellsAndStopsOffTheCallersLand) {
  Walker(1).UltraAdmin = -1;
  ScriptedRandom draws{0.9, 0.9};  // always east
  // Draws of 0.9 always step +x, so the five cells from kX to kX + 4 open and kX + 5 stays closed.
  modWorld_Make_Cave(1, "/CAVE 4");
  for (int x = kX; x <= kX + 4; ++x) EXPECT_EQ(Grass_Map(x, kY, 1), 1) << x;
  EXPECT_EQ(Grass_Map(kX + 5, kY, 1), 0);

  PlayerAt(1).UltraAdmin = 0;  // a super administrator off his PLOT land digs nothing
  // At y 20 and without UltraAdmin, the land check refuses the first cell, so nothing opens.
  PlayerAt(1).Ypos = 20;
  modWorld_Make_Cave(1, "/CAVE 4");
  EXPECT_EQ(Grass_Map(kX, 20, 1), 0);
}

TEST_F(SurfacesTest, RaiseAndLowerNeedAnEvenEmptyBlock) {
  EXPECT_EQ(modWorld_Raise_OK(kX, kY, 0), -1);
  EXPECT_EQ(modWorld_Lower_OK(kX, kY, 0), -1);
  EXPECT_EQ(modWorld_Raise_OK(kX, kY, 1), 0);
  // x 1 puts the block's neighbour at x 0, which Map_Check rejects here.
  EXPECT_EQ(modWorld_Raise_OK(1, kY, 0), 0);  // a neighbour off the map
  // A neighbour at 99 is lower than the centre, so raising is refused and lowering is allowed; 101
  // reverses this.
  Elevation_Map(kX + 1, kY + 1) = 99;
  EXPECT_EQ(modWorld_Raise_OK(kX, kY, 0), 0);
  EXPECT_EQ(modWorld_Lower_OK(kX, kY, 0), -1);
  Elevation_Map(kX + 1, kY + 1) = 101;
  EXPECT_EQ(modWorld_Raise_OK(kX, kY, 0), -1);
  EXPECT_EQ(modWorld_Lower_OK(kX, kY, 0), 0);
  Elevation_Map(kX + 1, kY + 1) = 100;
  // An item on a neighbour refuses both tools.
  world.Item(5, kX - 1, kY);
  EXPECT_EQ(modWorld_Raise_OK(kX, kY, 0), 0);
  EXPECT_EQ(modWorld_Lower_OK(kX, kY, 0), 0);
}

TEST_F(SurfacesTest, AdjustElevationStopsAfterFiftySteps) {
  Settings.MAXELEVATION = 250;
  const auto total = [] {
    long sum = 0;
    for (const auto e : Elevation_Map.Cells()) sum += e;
    return sum;
  };
  const long before = total();
  // Each of the 50 steps adds 1 to the map's total, spread across the neighbours, so the centre
  // stays below 180.
  modWorld_Adjust_Elevation(kX, kY, 180);  // the raised ground spreads to the neighbours
  EXPECT_EQ(total() - before, 50);
  EXPECT_LT(Elevation_Map(kX, kY), 180);
  Elevation_Map(30, 30) = 103;
  // Going from 103 to 101 takes two steps, well under the cap, and ends exactly on the target.
  modWorld_Adjust_Elevation(30, 30, 101);
  EXPECT_EQ(Elevation_Map(30, 30), 101);
}

}  // namespace
