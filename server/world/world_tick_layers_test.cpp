// The world tick on a seeded MAPSIZE 200 world must leave every layer exactly
// as the tick did when the fixture beside this file was written: the passes
// are rewritten for speed (tighter loops, passes on worker threads), and none
// of that may change a single cell, a draw or a log line. The fixture holds a
// hash per layer per checkpoint, so a failure names the layer and the round.
//
// To write the fixture anew (only for a change meant to alter the world's
// course): TM_WRITE_TICK_FIXTURE=1 build/test/unit_tests
// --gtest_filter='WorldTickLayersTest.*'
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/log_box.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_defs.h"
#include "platform/random.h"
#include "testkit/world_fixture.h"
#include "world/terrain/waterside_data.h"
#include "world/tick_hand_back.h"
#include "world/water/surface_water.h"
#include "world/weather/ground_water.h"
#include "world/world_maps.h"
#include "world/world_state.h"
#include "world/world_tick.h"

namespace {

constexpr int kSide = 200;
constexpr int kItems = 300;
constexpr std::int16_t kWallDef = 4;
constexpr std::int16_t kThingDef = 5;
const char* const kFixture = TM_SOURCE_DIR "/server/world/world_tick_layers_test.txt";

// FNV-1a over the bytes of a layer.
template <class T>
std::uint64_t Hash(std::span<const T> cells) {
  std::uint64_t h = 14695981039346656037ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(cells.data());
  for (std::size_t i = 0; i < cells.size_bytes(); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

std::string Hex(std::uint64_t v) {
  std::ostringstream out;
  out << std::hex << v;
  return out.str();
}

class WorldTickLayersTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    UseDemoContent();
    Init_Waterside_Data();
    Size(kSide, true);
    modItem_Create_Pool();
    ItemDefs.Redim(10, false);
    ItemDefs(kWallDef).Class = ItemClassWall;
    ItemDefs(kThingDef).Class = ItemClassNormal;
    WorldState.WaterLevel = 0;
    WorldState.Temp = WorldState.DayTemp = 60;
    // No monster kinds and no item lists, as in a fresh process: what another
    // test loaded from the demo content would let the tick plant and spawn with
    // draws the fixture never saw.
    MonsterDefs.Redim(-1, false);
    TerrainItemLists = CheckedTable<TerrainItemList>(1);
    TerrainItemWeights = CheckedTable<std::int16_t>(1);
    ItemLists = ItemDefLists{};
    modMonster_Reset_Load_Globals();  // the compass ring the wind turns on, as start-up sets it
    WorldState.WindDirection = 6;
  }
  void TearDown() override {
    platform::SetRandomSource(nullptr);
    modWorld_Init_Tick();
    WorldTest::TearDown();
  }

  // Hills of 3 x 3 blocks and slopes with a sea in the low parts, deep pools,
  // grass and chosen surfaces, passages and ore below, walls and other items
  // on both levels, claimed parcels, and wet and raining air.
  static void Lay_World() {
    std::mt19937 g(2026);
    const auto pick = [&](int below) { return static_cast<int>(g() % static_cast<unsigned>(below)); };
    const int n = kSide;
    for (int x = 0; x <= n; ++x) {
      for (int y = 0; y <= n; ++y) {
        const int hill = (x / 3) * 7 + (y / 3) * 5 + (x / 25) * 3;
        Elevation_Map(x, y) = static_cast<std::uint8_t>(97 + (hill + pick(2)) % 8);
      }
    }
    for (int x = 0; x <= n; ++x) {
      for (int y = 0; y <= n; ++y) {
        const bool low = Elevation_Map(x, y) <= 100;
        SurfaceWater(x, y) = static_cast<std::uint8_t>(low && pick(3) != 0 ? pick(30) : pick(8) == 0 ? pick(12) : 0);
        if (pick(400) == 0) SurfaceWater(x, y) = static_cast<std::uint8_t>(240 + pick(16));
        Grass_Map(x, y, 0) = static_cast<std::uint8_t>(pick(40) == 0 ? 100 + pick(50) : pick(11));
        const int dug = pick(10);
        Grass_Map(x, y, 1) = static_cast<std::uint8_t>(dug < 6   ? 0
                                                       : dug < 9 ? 1
                                                       : pick(2) ? 2 + pick(90)
                                                                 : 100 + pick(40));
        GroundWater_Map(x, y) = static_cast<std::uint8_t>(pick(256));
        Mining_Map(x, y) = MiningCell{static_cast<std::uint8_t>(pick(4)), static_cast<std::uint8_t>(pick(4))};
      }
    }
    for (int i = 1; i <= kItems; ++i) {
      Items(i).ItemID = pick(2) ? kWallDef : kThingDef;
      // One pick after another: a call's arguments may be worked out in any order.
      const int x = 1 + pick(n - 1);
      const int y = 1 + pick(n - 1);
      const int level = pick(2);
      MapItems(x, y, level) = i;
    }
    for (auto& parcel : Land_Owner_Map.Cells()) {
      const int kind = pick(4);
      parcel.OwnerUUID = kind == 0 ? -1 : kind == 1 ? 77 : 0;
    }
    for (auto& a : AirWater_Map.Cells()) a = static_cast<std::int16_t>(pick(3) == 0 ? 8000 + pick(2500) : pick(6000));
    for (auto& r : AirRain_Map.Cells()) r = static_cast<std::uint8_t>(pick(6) == 0);
  }

  // The hashes of every layer the tick may change, with the generator's next
  // draw (which also tells how many draws were taken), the wind and the log.
  std::vector<std::pair<std::string, std::string>> Checkpoint() {
    std::vector<std::pair<std::string, std::string>> h;
    h.emplace_back("elevation", Hex(Hash(std::as_const(Elevation_Map).Cells())));
    h.emplace_back("surface water", Hex(Hash(std::as_const(SurfaceWater).Cells())));
    h.emplace_back("ground water", Hex(Hash(std::as_const(GroundWater_Map).Cells())));
    h.emplace_back("grass", Hex(Hash(std::as_const(Grass_Map).Cells())));
    h.emplace_back("mining", Hex(Hash(std::as_const(Mining_Map).Cells())));
    h.emplace_back("tiles", Hex(Hash(std::as_const(Background_Map).Cells())));
    h.emplace_back("pending tiles", Hex(Hash(std::as_const(Background_Map_Pending).Cells())));
    h.emplace_back("air water", Hex(Hash(std::as_const(AirWater_Map).Cells())));
    h.emplace_back("air rain", Hex(Hash(std::as_const(AirRain_Map).Cells())));
    h.emplace_back("map items", Hex(Hash(std::as_const(MapItems).Cells())));
    std::vector<std::int16_t> ids;
    for (int i = 1; i <= kItems; ++i) ids.push_back(Items(i).ItemID);
    h.emplace_back("item kinds", Hex(Hash(std::span<const std::int16_t>(ids))));
    h.emplace_back("wind", std::to_string(WorldState.WindDirection) + "/" + std::to_string(WorldState.WindCountdown));
    const std::string& log = txtMessage_Text();
    h.emplace_back("log", Hex(Hash(std::span<const char>(log.data(), log.size()))));
    h.emplace_back("next draw", Hex(static_cast<std::uint64_t>(platform::Rnd() * 9007199254740992.0)));
    return h;
  }

  std::vector<std::string> Play_Rounds(bool handedBack, int* handBacks = nullptr);
};

// Each round starts on a tick that brings some periodic passes due and runs
// 60 more: the water and rain every tick, the ground water every 13th, the
// air and wind at the 59th; over the four rounds the grass runs four times
// and the underground three, on warm and cold days, on the newcomers' island
// and off it.
struct Round {
  std::int32_t before;  // World_Tick before the round's first tick
  std::int16_t temp;
  std::int16_t dayTemp;
  bool island;
};

// The rounds' checkpoints. handedBack: each tick runs as the timer runs it,
// handing the loop back at every point where it may (no handler changes
// anything meanwhile); hand-backs counts them.
std::vector<std::string> WorldTickLayersTest::Play_Rounds(bool handedBack, int* handBacks) {
  Lay_World();
  platform::SetRandomSource(nullptr);  // the game's own generator, as the server draws
  platform::Random().Seed(20261214);
  modWorld_Init_Tick();
  if (handBacks != nullptr) Set_Tick_Hand_Back_Watcher([handBacks] { ++*handBacks; });
  World_Busy = -1;  // held by the tick's timer
  const Round rounds[] = {{43199, 60, 60, true}, {719, 60, 60, true}, {43199, 20, 20, false}, {1439, 60, 35, false}};
  std::vector<std::string> got;
  for (std::size_t r = 0; r < std::size(rounds); ++r) {
    const Round& round = rounds[r];
    WorldState.Temp = round.temp;
    WorldState.DayTemp = round.dayTemp;
    Settings.DISABLENEWBIEISLAND = round.island ? 0 : -1;
    GroundWaterBands = r % 2 == 0 ? 4 : 1;  // the ground water's walk in bands of rows and in one, whatever the load
    WaterBands = r % 2 == 0 ? 1 : 3;        // and the surface water's, the other way round
    World_Tick = round.before;
    WorldState.WindCountdown = 1;  // the wind carries the air when it next blows
    for (int t = 0; t <= 60; ++t) {
      if (!handedBack) {
        modWorld_Process_World();
        continue;
      }
      const Tick_Hand_Back_Scope tick;
      Set_Tick_Hand_Back_Slice(std::chrono::microseconds{0});
      modWorld_Process_World();
    }
    for (const auto& [layer, hash] : Checkpoint()) {
      got.push_back("round " + std::to_string(r) + " " + layer + " = " + hash);
    }
  }
  World_Busy = 0;
  GroundWaterBands = 0;
  WaterBands = 0;
  Tick_Hand_Back_Init();
  return got;
}

// The checkpoints against the fixture beside this file, line by line.
void Expect_The_Fixture(const std::vector<std::string>& got) {
  std::ifstream in(kFixture, std::ios::binary);
  ASSERT_TRUE(in.good()) << "no fixture at " << kFixture;
  std::vector<std::string> want;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) want.push_back(line);
  }
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]);
}

TEST_F(WorldTickLayersTest, SeededTicksLeaveEveryLayerAsTheFixtureHolds) {
  const std::vector<std::string> got = Play_Rounds(false);
  EXPECT_FALSE(Logged("Error")) << Log();

  if (std::getenv("TM_WRITE_TICK_FIXTURE") != nullptr) {
    std::ofstream out(kFixture, std::ios::binary | std::ios::trunc);
    for (const std::string& line : got) out << line << '\n';
    ASSERT_TRUE(out.good()) << kFixture;
    GTEST_SKIP() << "fixture written: " << kFixture;
  }
  Expect_The_Fixture(got);
}

// Handing the loop back at every point of every pass, with nothing run
// meanwhile, leaves every layer, draw and log line as the whole tick does.
TEST_F(WorldTickLayersTest, HandingTheLoopBackAtEveryPointLeavesEveryLayerAsTheFixtureHolds) {
  int handBacks = 0;
  const std::vector<std::string> got = Play_Rounds(true, &handBacks);
  EXPECT_FALSE(Logged("Error")) << Log();
  EXPECT_GT(handBacks, 4 * 61 * 10);
  Expect_The_Fixture(got);
}

}  // namespace
