#include "world/water/surface_water.h"

#include <gtest/gtest.h>

#include <chrono>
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
#include "world/stores/nature_stores.h"
#include "world/terrain/waterside_data.h"
#include "world/tick_hand_back.h"
#include "world/view/view_test_support.h"
#include "world/water/streams.h"
#include "world/weather/ground_water.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

class SurfaceWaterTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Size(40, true);
    for (auto& e : Elevation_Map.Cells()) e = 100;
    WorldState.WaterLevel = 0;
  }
  void TearDown() override {
    World_Busy = 0;
    WorldTest::TearDown();
  }
  // A wall item on the cell, surface level.
  void Wall(int x, int y) {
    ItemDefs.Redim(5, false);
    ItemDefs(4).Class = ItemClassWall;
    Items.at(3).ItemID = 4;
    MapItems(x, y, 0) = 3;
  }
};

// Water leaves (5, 5) westwards into (4, 5). The source's block (5..6, 5..6)
// stands at srcGround; (4, 5) is the one corner of the target's block below it.
struct EqualizeCase {
  const char* name;
  int srcWater, dstWater;
  int srcGround = 100, dstCorner = 100;
  bool wall = false;
  bool moved;
  int srcAfter, dstAfter;
};

TEST_F(SurfaceWaterTest, EqualizeMovesWaterDownhillByTheDifference) {
  const std::vector<EqualizeCase> cases = {
      {"one step on flat ground", 1, 0, 100, 100, false, false, 1, 0},
      {"two steps move one unit", 2, 0, 100, 100, false, true, 1, 1},
      {"ten steps move one unit", 10, 0, 100, 100, false, true, 9, 1},
      {"eleven steps move a quarter, rounded", 11, 0, 100, 100, false, true, 8, 3},
      {"uphill moves nothing", 2, 5, 100, 100, false, false, 2, 5},
      {"a shallow source moves a rounded quarter of itself", 2, 0, 100, 80, false, true, 2, 0},
      {"the target may reach 255", 20, 249, 255, 0, false, true, 14, 255},
      {"the target never passes 255", 20, 250, 255, 0, false, false, 20, 250},
      {"a wall is never entered", 11, 0, 100, 100, true, false, 11, 0},
  };
  for (const EqualizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& e : Elevation_Map.Cells()) e = 100;
    for (int x = 5; x <= 6; ++x) {
      for (int y = 5; y <= 6; ++y) Elevation_Map(x, y) = static_cast<std::uint8_t>(c.srcGround);
    }
    Elevation_Map(4, 5) = static_cast<std::uint8_t>(c.dstCorner);
    MapItems(4, 5, 0) = 0;
    if (c.wall) Wall(4, 5);
    SurfaceWater(5, 5) = static_cast<std::uint8_t>(c.srcWater);
    SurfaceWater(4, 5) = static_cast<std::uint8_t>(c.dstWater);
    EXPECT_EQ(Equalize_Water(5, 5, 4, 5), c.moved);
    EXPECT_EQ(SurfaceWater(5, 5), c.srcAfter);
    EXPECT_EQ(SurfaceWater(4, 5), c.dstAfter);
  }
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(SurfaceWaterTest, WaterElevationIsTheLowestCornerPlusTheSlopeAndTheDepth) {
  SurfaceWater(5, 5) = 7;
  EXPECT_EQ(Water_Elevation(5, 5), 107);
  Elevation_Map(6, 6) = 96;
  EXPECT_EQ(Water_Elevation(5, 5), 96 + 2 + 7);
  // The last row and column have no far corner: water runs in and never out.
  EXPECT_EQ(Water_Elevation(39, 5), 0);
  EXPECT_EQ(Water_Elevation(5, 39), 0);
  EXPECT_EQ(Water_Elevation(-1, 5), 0);
  SurfaceWater(38, 5) = 3;
  EXPECT_TRUE(Equalize_Water(38, 5, 39, 5));
  EXPECT_EQ(SurfaceWater(39, 5), 1);
  EXPECT_FALSE(Equalize_Water(39, 5, 38, 5));
}

TEST_F(SurfaceWaterTest, DryGroundAboveSeaLevelSwallowsAUnitAgainstItsGroundWater) {
  Elevation_Map(5, 5) = 101;
  SurfaceWater(5, 5) = 1;
  GroundWater_Map(5, 5) = 100;  // keeps with 0.65
  {
    ScriptedRandom draws{0.66, 0.0};  // seeps; flow then starts north
    Process_Water_XY(5, 5);
  }
  EXPECT_EQ(SurfaceWater(5, 5), 0);
  EXPECT_EQ(GroundWater_Map(5, 5), 101);
  {
    ScriptedRandom draws{0.64};  // kept
    SurfaceWater(5, 5) = 1;
    Process_Water_XY(5, 5);
    EXPECT_EQ(GroundWater_Map(5, 5), 101);
  }
  {
    ScriptedRandom draws{0.99};
    // Full ground water takes no more.
    GroundWater_Map(5, 5) = 250;
    Process_Water_XY(5, 5);
    EXPECT_EQ(GroundWater_Map(5, 5), 250);
    // At sea level nothing seeps, whatever the draw.
    Elevation_Map(5, 5) = 100;
    GroundWater_Map(5, 5) = 0;
    Process_Water_XY(5, 5);
    EXPECT_EQ(GroundWater_Map(5, 5), 0);
  }
}

TEST_F(SurfaceWaterTest, WithoutTheGroundWaterGridWetGroundAboveSeaStaysAndOnePassSaysSoOnce) {
  Size(40, false);
  for (auto& e : Elevation_Map.Cells()) e = 100;
  Elevation_Map(5, 5) = 101;
  Elevation_Map(7, 7) = 101;
  SurfaceWater(5, 5) = 30;
  SurfaceWater(7, 7) = 30;
  SurfaceWater(9, 9) = 30;  // at sea level: flows as ever
  Process_Water(1);
  EXPECT_EQ(SurfaceWater(5, 5), 30);
  EXPECT_EQ(SurfaceWater(7, 7), 30);
  EXPECT_LT(SurfaceWater(9, 9), 30);
  int lines = 0;
  for (const std::string& l : LogLines()) lines += l.find("no ground-water grid") != std::string::npos;
  EXPECT_EQ(lines, 1) << Log();
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(SurfaceWaterTest, TheCheckerboardStepsEvenCellsInPhaseOneAndOddInPhaseZero) {
  for (const int phase : {0, 1}) {
    SCOPED_TRACE(phase);
    for (auto& w : SurfaceWater.Cells()) w = 0;
    SurfaceWater(6, 6) = 2;  // x + y even
    SurfaceWater(6, 9) = 2;  // x + y odd
    Process_Water(static_cast<std::int16_t>(phase));
    EXPECT_EQ(SurfaceWater(6, 6), phase == 1 ? 1 : 2);
    EXPECT_EQ(SurfaceWater(6, 9), phase == 0 ? 1 : 2);
    EXPECT_EQ(WaterProcessBusy, 0);
  }
}

TEST_F(SurfaceWaterTest, ABusyPassReturnsAtOnce) {
  SurfaceWater(6, 6) = 2;
  WaterProcessBusy = -1;
  Process_Water(1);
  EXPECT_EQ(SurfaceWater(6, 6), 2);
  WaterProcessBusy = 0;
}

TEST_F(SurfaceWaterTest, LevellingLaysTheSeaAndTheStreams) {
  for (auto& w : SurfaceWater.Cells()) w = 40;
  Elevation_Map(3, 3) = 102;
  Elevation_Map(4, 4) = 103;
  Elevation_Map(5, 5) = 103;
  modWorld_Add_Stream(5, 5, 0);
  WorldState.WaterLevel = 7;
  EXPECT_TRUE(modWorld_Level_Water(2));
  EXPECT_EQ(SurfaceWater(2, 2), 12);
  EXPECT_EQ(SurfaceWater(3, 3), 10);
  EXPECT_EQ(SurfaceWater(4, 4), 0);
  EXPECT_EQ(SurfaceWater(5, 5), 5);
  EXPECT_EQ(WorldState.WaterLevel, 7);
}

TEST_F(SurfaceWaterTest, ALevelDeeperThan255IsRefusedAndChangesNothing) {
  SurfaceWater(2, 2) = 40;
  Elevation_Map(3, 3) = 0;
  EXPECT_FALSE(modWorld_Level_Water(146));  // 246 + 10 at (3, 3)
  EXPECT_EQ(SurfaceWater(2, 2), 40);
  EXPECT_EQ(SurfaceWater(3, 3), 0);
  EXPECT_TRUE(Logged("Error_modWorld_Level_Water : sea level 146 gives a depth of 256 at (3, 3)")) << Log();
  EXPECT_TRUE(modWorld_Level_Water(145));
  EXPECT_EQ(SurfaceWater(3, 3), 255);
}

TEST_F(SurfaceWaterTest, DeepeningDigsTheWetCellsAndKeepsTheSeaLevel) {
  Size(60, true);
  for (auto& e : Elevation_Map.Cells()) e = 100;
  for (int x = 0; x <= 60; ++x) Elevation_Map(x, 50) = 150;  // a dry ridge
  ASSERT_TRUE(modWorld_Level_Water(0));
  EXPECT_TRUE(modWorld_Deepen_Ocean());
  const int once = Elevation_Map(30, 25);
  EXPECT_LT(once, 100);
  EXPECT_TRUE(modWorld_Deepen_Ocean());
  EXPECT_LT(Elevation_Map(30, 25), once);
  EXPECT_EQ(Elevation_Map(30, 50), 150);
  EXPECT_EQ(WorldState.WaterLevel, 0);
  EXPECT_EQ(SurfaceWater(30, 25), 110 - Elevation_Map(30, 25));
  EXPECT_FALSE(Logged("Error")) << Log();
}

using view_test::Bytes;

class SurfaceWaterViewTest : public ViewTest {
 protected:
  ScriptedRandom random{0.0};
};

TEST_F(SurfaceWaterViewTest, OnlyTheChangedTilesGoOutThenOneStop) {
  world.Character(1, 1, 20, 20);  // window x 13..27, y 14..26
  SurfaceWater(20, 20) = 2;       // flows north into (20, 19)
  for (int x = 0; x <= 40; ++x) {
    for (int y = 0; y <= 40; ++y) Background_Map(x, y, 0) = 1;
  }
  world.Clear();
  World_Busy = -1;
  Process_Water(1);
  World_Busy = 0;
  EXPECT_EQ(SurfaceWater(20, 19), 1);
  const std::vector<Bytes> sent = world.SentTo(1);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), view_test::Stop());
  int stops = 0;
  for (const Bytes& b : sent) stops += b == view_test::Stop();
  EXPECT_EQ(stops, 1);
  // The nine tiles around the changed cell, at most; nothing else moved.
  EXPECT_LE(sent.size(), 10U);
  EXPECT_EQ(Background_Map_Pending(30, 30, 0), 0);
}

// The walk in bands of rows on the split's threads must leave every layer,
// tile and draw as the walk on one thread: slopes with no level block, so
// that most column pairs go to the bands, and a few level dry blocks and
// walls by the water, whose column pairs are walked alone in between.
class SurfaceWaterBandsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    UseDemoContent();
    Init_Waterside_Data();
    Size(160, true);
    modItem_Create_Pool();
    ItemDefs.Redim(5, false);
    ItemDefs(4).Class = ItemClassWall;
    WorldState.WaterLevel = 0;
    WorldState.Temp = WorldState.DayTemp = 60;
  }
  void TearDown() override {
    World_Busy = 0;
    WaterBands = 0;
    Tick_Hand_Back_Init();
    platform::SetRandomSource(nullptr);
    WorldTest::TearDown();
  }
  static void Lay() {
    const int n = Settings.MAPSIZE;
    for (int x = 0; x <= n; ++x) {
      for (int y = 0; y <= n; ++y) {
        Elevation_Map(x, y) = static_cast<std::uint8_t>(95 + (x * 7 + y * 3) % 12);
        SurfaceWater(x, y) = static_cast<std::uint8_t>((x / 20 + y / 20) % 3 == 0 ? 1 + (x * y) % 9 : 0);
        GroundWater_Map(x, y) = static_cast<std::uint8_t>((x * 3 + y) % 200);
        Grass_Map(x, y, 0) = static_cast<std::uint8_t>((x + 2 * y) % 10);
        MapItems(x, y, 0) = 0;
      }
    }
    for (auto& t : Background_Map.Cells()) t = 0;
    for (auto& t : Background_Map_Pending.Cells()) t = 0;
    // Level dry blocks at the edge of the water, and walls beside it.
    for (const int x : {41, 97, 130}) {
      for (int dx = 0; dx <= 2; ++dx) {
        for (int dy = 0; dy <= 2; ++dy) {
          Elevation_Map(x + dx, 59 + dy) = 103;
          SurfaceWater(x + dx, 59 + dy) = 0;
        }
      }
    }
    for (int i = 0; i < 3; ++i) {
      Items.at(3 + i).ItemID = 4;
      MapItems(61 + 37 * i, 21 + i, 0) = 3 + i;
    }
  }
  // Six passes from a fixed seed: the layers they write, the next draw and
  // the log. handedBack: in the tick, handing the loop back at every point;
  // busy: as in the tick, the tiles going to the pending map.
  std::vector<std::string> Passes(int bands, bool handedBack = false, bool busy = true) {
    Lay();
    platform::SetRandomSource(nullptr);
    platform::Random().Seed(4242);
    WaterBands = bands;
    World_Busy = busy ? -1 : 0;
    for (int t = 0; t < 6; ++t) {
      if (!handedBack) {
        Process_Water(static_cast<std::int16_t>(t % 2));
        continue;
      }
      const Tick_Hand_Back_Scope tick;
      Set_Tick_Hand_Back_Slice(std::chrono::microseconds{0});
      Process_Water(static_cast<std::int16_t>(t % 2));
    }
    World_Busy = 0;
    const auto bytes = [](const auto& cells) {
      return std::string(reinterpret_cast<const char*>(cells.data()), cells.size() * sizeof(cells[0]));
    };
    return {bytes(std::as_const(SurfaceWater).Cells()),
            bytes(std::as_const(GroundWater_Map).Cells()),
            bytes(std::as_const(Background_Map).Cells()),
            bytes(std::as_const(Background_Map_Pending).Cells()),
            std::to_string(platform::Rnd()),
            Log()};
  }
};
const char* const kPassResults[] = {"surface water", "ground water", "tiles", "pending tiles", "next draw", "log"};

TEST_F(SurfaceWaterBandsTest, TheWalkInBandsLeavesTheWorldAsTheWalkOnOneThread) {
  const std::vector<std::string> alone = Passes(1);
  EXPECT_FALSE(Logged("Error")) << Log();
  ClearLog();
  const std::vector<std::string> banded = Passes(3);
  for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_TRUE(alone[i] == banded[i]) << kPassResults[i];
}

// Handing the loop back at every point between column pairs (the walk's
// results brought back to the layers each time) changes nothing, on one
// thread, in bands, and outside the tick's pending tiles.
TEST_F(SurfaceWaterBandsTest, HandedBackAtEveryPointThePassesLeaveTheWorldAsWhole) {
  int handBacks = 0;
  Set_Tick_Hand_Back_Watcher([&] { ++handBacks; });
  const struct {
    int bands;
    bool busy;
  } cases[] = {{1, true}, {3, true}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "bands " << c.bands << (c.busy ? ", busy" : ""));
    const std::vector<std::string> whole = Passes(c.bands, false, c.busy);
    ClearLog();
    handBacks = 0;
    const std::vector<std::string> handed = Passes(c.bands, true, c.busy);
    ClearLog();
    EXPECT_GE(handBacks, 6 * 10);
    for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_TRUE(whole[i] == handed[i]) << kPassResults[i];
  }
  EXPECT_EQ(Settings.MAPSIZE, 160);
}

// What a handler changes while the pass has handed the loop back is kept:
// water behind the walk and a pending tile are not written over by the
// pass's copies, and water ahead of it is moved by its steps.
TEST_F(SurfaceWaterBandsTest, AHandlerRunMidWalkKeepsItsWaterAndItsPendingTile) {
  // One pass of phase 0, handing back at every point; the handler acts at
  // hand-back number act (none where 0). Returns the number of hand-backs.
  const auto pass = [&](int act) {
    Lay();
    for (int x = 0; x <= 160; ++x) {
      for (int y = 100; y <= 120; ++y) {  // dry level ground round the cells the handler changes
        SurfaceWater(x, y) = 0;
        Elevation_Map(x, y) = 100;
      }
    }
    int handBacks = 0;
    Set_Tick_Hand_Back_Watcher([&] {
      if (++handBacks != act) return;
      SurfaceWater(5, 110) = 9;     // behind the walk by then: else its step would move it
      SurfaceWater(141, 110) = 40;  // ahead
      Background_Map_Pending(6, 104, 0) = 77;
    });
    World_Busy = -1;
    {
      const Tick_Hand_Back_Scope tick;
      Set_Tick_Hand_Back_Slice(std::chrono::microseconds{0});
      Process_Water(0);
    }
    World_Busy = 0;
    return handBacks;
  };
  const auto spread = [](int x, int y) {
    return SurfaceWater(x - 1, y) + SurfaceWater(x + 1, y) + SurfaceWater(x, y - 1) + SurfaceWater(x, y + 1);
  };
  for (const int bands : {1, 3}) {
    SCOPED_TRACE(bands);
    WaterBands = bands;
    const int all = pass(0);
    ASSERT_GT(all, 4);
    pass(all / 2);
    EXPECT_EQ(SurfaceWater(5, 110), 9);
    EXPECT_LT(SurfaceWater(141, 110), 40);
    EXPECT_GT(spread(141, 110), 0);
    EXPECT_EQ(Background_Map_Pending(6, 104, 0), 77);
    EXPECT_EQ(Background_Map(6, 104, 0), 77);
    EXPECT_FALSE(Logged("Error")) << Log();
    // The first hand-back comes while the layers are being copied, after the
    // first run of columns: the water the handler puts in a column copied
    // already is moved by the walk all the same.
    pass(1);
    EXPECT_LT(SurfaceWater(5, 110), 9);
    EXPECT_GT(spread(5, 110), 0);
    EXPECT_LT(SurfaceWater(141, 110), 40);
    EXPECT_EQ(Background_Map(6, 104, 0), 77);
    EXPECT_FALSE(Logged("Error")) << Log();
  }
}

}  // namespace
