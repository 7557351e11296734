#include "world/terrain/grass.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "testkit/scripted_random.h"
#include "testkit/world_fixture.h"
#include "world/terrain/waterside_data.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

class GrassTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Size(40);
    for (auto& e : Elevation_Map.Cells()) e = 100;
  }
  void TearDown() override {
    Settings.NOSEASONS = 0;
    WorldTest::TearDown();
  }
};

// The cell (10, 10) among cells of grass 3; (10, 11) holds the neighbour's value.
struct GrowCase {
  const char* name;
  int temp;
  bool noSeasons;
  int grass, neighbour;
  double draw;
  int grassAfter, neighbourAfter;
};

TEST_F(GrassTest, GrowthWitheringAndSeeding) {
  const std::vector<GrowCase> cases = {
      {"cold withers above temperature + 20", 0, false, 3, 3, 0.21, 2, 3},
      {"cold holds at temperature + 20", 0, false, 3, 3, 0.2, 3, 3},
      {"31 degrees withers above 51", 31, false, 3, 3, 0.52, 2, 3},
      {"warm grows on a draw below 0.1", 32, false, 3, 3, 0.05, 4, 3},
      {"warm, no luck", 32, false, 3, 3, 0.1, 3, 3},
      {"without seasons it is always warm", 0, true, 3, 3, 0.05, 4, 3},
      {"a thinner neighbour stops it", 32, false, 3, 2, 0.05, 3, 2},
      {"a bare neighbour stops it and is seeded", 32, false, 3, 0, 0.05, 3, 1},
      {"full grass seeds but never grows", 32, false, 9, 0, 0.05, 9, 1},
      {"bare ground does not grow", 32, false, 0, 3, 0.0, 0, 3},
  };
  for (const GrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& g : Grass_Map.Cells()) g = 3;
    Grass_Map(10, 10, 0) = static_cast<std::uint8_t>(c.grass);
    Grass_Map(10, 11, 0) = static_cast<std::uint8_t>(c.neighbour);
    WorldState.Temp = static_cast<std::int16_t>(c.temp);
    Settings.NOSEASONS = c.noSeasons ? -1 : 0;
    ScriptedRandom draws{c.draw};
    modWorld_Grass_Grow(10, 10, 0);
    EXPECT_EQ(Grass_Map(10, 10, 0), c.grassAfter);
    EXPECT_EQ(Grass_Map(10, 11, 0), c.neighbourAfter);
  }
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(GrassTest, GrassUnderAWallWithoutPermissionWithers) {
  ItemDefs.Redim(5, false);
  ItemDefs(4).Class = ItemClassWall;
  Items.at(3).ItemID = 4;
  MapItems(10, 10, 0) = 3;
  Grass_Map(10, 10, 0) = 2;
  WorldState.Temp = 70;
  modWorld_Grass_Grow(10, 10, 0);
  modWorld_Grass_Grow(10, 10, 0);
  modWorld_Grass_Grow(10, 10, 0);
  EXPECT_EQ(Grass_Map(10, 10, 0), 0);
  // A neighbour that may not grow never holds a cell back.
  for (auto& g : Grass_Map.Cells()) g = 3;
  Grass_Map(10, 10, 0) = 0;
  WorldState.Temp = 40;
  ScriptedRandom draws{0.0};
  modWorld_Grass_Grow(10, 9, 0);
  EXPECT_EQ(Grass_Map(10, 9, 0), 4);
}

TEST_F(GrassTest, IncreaseStopsAtNineAndSparesChosenSurfaces) {
  Grass_Map(5, 5, 0) = 8;
  modWorld_Increase_Grass(5, 5, 0, 5);
  EXPECT_EQ(Grass_Map(5, 5, 0), 9);
  modWorld_Increase_Grass(5, 5, 0, 1);
  EXPECT_EQ(Grass_Map(5, 5, 0), 9);
  Grass_Map(5, 6, 0) = 120;
  modWorld_Increase_Grass(5, 6, 0, 1);
  EXPECT_EQ(Grass_Map(5, 6, 0), 120);
  EXPECT_EQ(modWorld_Grass_Num(5, 6, 0), 120);
}

TEST_F(GrassTest, TheTickPassSeedsADryCellAndGrows) {
  WorldState.Temp = 60;
  ScriptedRandom draws{0.25, 0.25, 0.0};  // seed at (10, 10), then every draw grows
  modWorld_Process_Grass();
  EXPECT_GE(Grass_Map(10, 10, 0), 1);
  Settings.USETERRAIN = -1;
  for (auto& g : Grass_Map.Cells()) g = 0;
  modWorld_Process_Grass();
  EXPECT_EQ(Grass_Map(10, 10, 0), 0);
  Settings.USETERRAIN = 0;
}

TEST_F(GrassTest, LevellingBringsTheRectangleToItsFirstCorner) {
  Elevation_Map(10, 10) = 104;
  Elevation_Map(12, 11) = 96;
  modWorld_Level_Land(10, 10, 10, 10, 0);
  EXPECT_EQ(Elevation_Map(10, 10), 104) << "one cell is its own target";
  modWorld_Level_Land(10, 10, 13, 12, 0);
  for (int x = 10; x <= 13; ++x) {
    for (int y = 10; y <= 12; ++y) EXPECT_EQ(Elevation_Map(x, y), 104) << x << ", " << y;
  }
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(GrassTest, LevellingGivesUpOnATargetAboveTheHighestGround) {
  Settings.MAXELEVATION = 150;
  Elevation_Map(10, 10) = 180;
  Elevation_Map(11, 10) = 190;
  modWorld_Level_Land(10, 10, 12, 10, 0);
  EXPECT_EQ(Elevation_Map(11, 10), 180) << "lowering still works";
  EXPECT_LT(Elevation_Map(12, 10), 180) << "raising past the limit is given up, the call returns";
}

// The walk in bands of rows on the split's threads must leave the grass,
// the tiles and the draws as the walk on one thread: slopes with scattered
// bare cells and thick patches, walls that stop growth and items that do
// not, and level bare blocks (whose tiles draw) that their columns walk alone.
class GrassBandsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    UseDemoContent();
    Init_Waterside_Data();
    Size(120, true);
    modItem_Create_Pool();
    ItemDefs.Redim(6, false);
    ItemDefs(4).Class = ItemClassWall;
    ItemDefs(5).Class = ItemClassNormal;
    WorldState.Temp = WorldState.DayTemp = 60;
  }
  void TearDown() override {
    World_Busy = 0;
    GrassBands = 0;
    platform::SetRandomSource(nullptr);
    WorldTest::TearDown();
  }
  static void Lay() {
    const int n = Settings.MAPSIZE;
    for (int x = 0; x <= n; ++x) {
      for (int y = 0; y <= n; ++y) {
        Elevation_Map(x, y) = static_cast<std::uint8_t>(95 + (x * 7 + y * 3) % 12);
        SurfaceWater(x, y) = static_cast<std::uint8_t>((x / 30 + y / 30) % 4 == 0 ? 3 : 0);
        const int g = (x * 13 + y * 7) % 23;
        Grass_Map(x, y, 0) = static_cast<std::uint8_t>(g < 12 ? g : g < 20 ? 0 : 100 + g);
        MapItems(x, y, 0) = 0;
      }
    }
    for (auto& t : Background_Map.Cells()) t = 0;
    for (auto& t : Background_Map_Pending.Cells()) t = 0;
    // Level blocks in a ring of grass, their tiles showing no flat variant,
    // so that a change of theirs draws: bare ones the ring seeds, thin ones
    // that grow, and thick ones that never change.
    for (const auto& [x, grass] : {std::pair{40, 0}, std::pair{52, 0}, std::pair{64, 3}, std::pair{76, 14}}) {
      for (int dx = -1; dx <= 5; ++dx) {
        for (int dy = -1; dy <= 5; ++dy) {
          const bool inside = dx >= 0 && dx <= 4 && dy >= 0 && dy <= 4;
          if (inside) Elevation_Map(x + dx, 50 + dy) = 101;
          Grass_Map(x + dx, 50 + dy, 0) = static_cast<std::uint8_t>(inside ? grass : 5);
          SurfaceWater(x + dx, 50 + dy) = 0;
        }
      }
    }
    for (int i = 0; i < 12; ++i) {
      Items.at(3 + i).ItemID = i % 2 == 0 ? 4 : 5;
      MapItems(7 + 9 * i, 11 + 8 * i, 0) = 3 + i;
    }
  }
  // No bare cell but under the walls, where grass 1 withers bare as well,
  // and in the map's corners, which no seeding reaches: nothing is ever seeded.
  static void Cover_Bare() {
    const int n = Settings.MAPSIZE;
    for (int x = 0; x <= n; ++x) {
      for (int y = 0; y <= n; ++y) {
        std::uint8_t& g = Grass_Map(x, y, 0);
        const std::int32_t item = MapItems(x, y, 0);
        const bool wall = item != 0 && Items.at(item).ItemID == 4;
        const bool corner = (x == 0 || x == n) && (y == 0 || y == n);
        if (wall || corner) {
          g = static_cast<std::uint8_t>(corner ? 0 : g % 2);
        } else if (g == 0) {
          g = 4;
        }
      }
    }
  }
  // Three warm passes from a fixed seed: the grass, the tiles, the next draw and the log.
  std::vector<std::string> Passes(int bands, bool bare = true) {
    Lay();
    if (!bare) Cover_Bare();
    platform::SetRandomSource(nullptr);
    platform::Random().Seed(977);
    GrassBands = bands;
    World_Busy = -1;  // as in the tick: the tiles go to the pending map
    for (int t = 0; t < 3; ++t) modWorld_Process_Grass();
    World_Busy = 0;
    const auto bytes = [](const auto& cells) {
      return std::string(reinterpret_cast<const char*>(cells.data()), cells.size() * sizeof(cells[0]));
    };
    return {bytes(std::as_const(Grass_Map).Cells()), bytes(std::as_const(Background_Map).Cells()),
            std::to_string(platform::Rnd()), Log()};
  }
};

TEST_F(GrassBandsTest, TheWalkInBandsLeavesTheGrassAsTheWalkOnOneThread) {
  // With bare cells the bands follow the seeding first; without, they only count the draws.
  for (const bool bare : {true, false}) {
    SCOPED_TRACE(bare ? "bare cells" : "no bare cell");
    const std::vector<std::string> alone = Passes(1, bare);
    EXPECT_FALSE(Logged("Error")) << Log();
    ClearLog();
    const std::vector<std::string> banded = Passes(3, bare);
    ClearLog();
    const char* const what[] = {"grass", "tiles", "next draw", "log"};
    for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_TRUE(alone[i] == banded[i]) << what[i];
  }
}

}  // namespace
