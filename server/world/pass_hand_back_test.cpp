// In the tick a pass that keeps copies of the layers hands the loop back in
// the middle of its walk. A handler run then may change a cell the walk has
// passed and one it has still to come to: the first must stay as the handler
// left it (not be written over from the pass's stale copy), and the walk must
// find the second as the handler left it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "core/settings/settings.h"
#include "items/item_pool.h"
#include "monsters/monster_defs.h"
#include "platform/random.h"
#include "testkit/scripted_random.h"
#include "testkit/world_fixture.h"
#include "world/terrain/grass.h"
#include "world/terrain/waterside_data.h"
#include "world/tick_hand_back.h"
#include "world/weather/air.h"
#include "world/weather/ground_water.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

constexpr int kSide = 200;
constexpr int kBehind = 10;  // a column every case's walk has passed at its hand-back
constexpr int kAhead = 186;  // one it has still to come to (even, so a phase-1 pair steps it)
constexpr int kRow = 100;

class PassHandBackTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    UseDemoContent();
    Init_Waterside_Data();
    Size(kSide, true);
    modItem_Create_Pool();
    modMonster_Reset_Load_Globals();
    WorldState.WaterLevel = 0;
    WorldState.Temp = WorldState.DayTemp = 60;
    for (auto& e : Elevation_Map.Cells()) e = 110;  // dry ground above the sea: no springs
  }
  void TearDown() override {
    World_Busy = 0;
    Tick_Hand_Back_Init();
    platform::SetRandomSource(nullptr);
    WorldTest::TearDown();
  }

  // Runs pass as the tick runs it, handing the loop back at every point; at
  // hand-back number actAt, act runs. Returns the hand-backs taken.
  static int In_The_Tick(const std::function<void()>& pass, int actAt, const std::function<void()>& act) {
    int handBacks = 0;
    Set_Tick_Hand_Back_Watcher([&] {
      if (++handBacks == actAt) act();
    });
    World_Busy = -1;
    {
      const Tick_Hand_Back_Scope tick;
      Set_Tick_Hand_Back_Slice(std::chrono::microseconds{0});
      pass();
    }
    World_Busy = 0;
    Set_Tick_Hand_Back_Watcher(nullptr);
    return handBacks;
  }
};

int Ground_Neighbours(int x, int y) {
  return GroundWater_Map(x - 1, y) + GroundWater_Map(x + 1, y) + GroundWater_Map(x, y - 1) + GroundWater_Map(x, y + 1);
}

TEST_F(PassHandBackTest, GroundWaterKeepsAHandlersCellBehindAndSpreadsOneAhead) {
  // The walk in runs on the split's threads (the game's generator), and column pair by pair (scripted draws).
  for (const bool scripted : {false, true}) {
    SCOPED_TRACE(scripted ? "column pairs" : "runs");
    for (auto& g : GroundWater_Map.Cells()) g = 0;
    std::unique_ptr<ScriptedRandom> draws;
    if (scripted) {
      draws = std::make_unique<ScriptedRandom>(std::initializer_list<double>{0.5});  // no evaporation, no spring
    } else {
      platform::SetRandomSource(nullptr);
      platform::Random().Seed(7);
    }
    const int actAt = scripted ? 60 : 6;
    const int handBacks = In_The_Tick([] { modWorld_Process_Ground_Water(1); }, actAt, [] {
      GroundWater_Map(kBehind, kRow) = 77;
      GroundWater_Map(kAhead, kRow) = 200;
    });
    ASSERT_GT(handBacks, actAt);
    EXPECT_EQ(GroundWater_Map(kBehind, kRow), 77);
    EXPECT_EQ(Ground_Neighbours(kBehind, kRow), 0);
    EXPECT_LT(GroundWater_Map(kAhead, kRow), 200);
    EXPECT_GE(Ground_Neighbours(kAhead, kRow), 4);
    EXPECT_FALSE(Logged("Error")) << Log();
  }
}

TEST_F(PassHandBackTest, GrassKeepsAHandlersCellBehindAndSeedsFromOneAhead) {
  ScriptedRandom draws{0.99};  // the pass's own seed at the far corner; nothing grows, bare neighbours are seeded
  const int handBacks = In_The_Tick([] { modWorld_Process_Grass(); }, 100, [] {
    Grass_Map(kBehind, kRow, 0) = 7;
    Grass_Map(kAhead, kRow, 0) = 5;
  });
  ASSERT_GT(handBacks, 100);
  EXPECT_EQ(Grass_Map(kBehind, kRow, 0), 7);
  EXPECT_EQ(Grass_Map(kBehind + 1, kRow, 0) + Grass_Map(kBehind, kRow + 1, 0), 0);
  EXPECT_EQ(Grass_Map(kAhead, kRow, 0), 5);
  EXPECT_EQ(Grass_Map(kAhead, kRow + 1, 0), 1);  // the first bare neighbour it seeds
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(PassHandBackTest, AirEvaporatesFromAHandlersCellAheadOnly) {
  ScriptedRandom draws{0.99};  // every wet cell the walk comes to gives a unit to the air
  const int handBacks = In_The_Tick([] { modWorld_Process_Air(); }, 6, [] {
    SurfaceWater(kBehind, kRow) = 50;
    SurfaceWater(kAhead, kRow) = 50;
  });
  ASSERT_GT(handBacks, 6);
  EXPECT_EQ(SurfaceWater(kBehind, kRow), 50);
  EXPECT_EQ(SurfaceWater(kAhead, kRow), 49);
  EXPECT_FALSE(Logged("Error")) << Log();
}

}  // namespace
