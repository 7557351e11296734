/*
 * Tests the conquest map builders. It covers the bases with their flags, lights and levelled
 * ground, forest and scatter placement fed by scripted draws, the refusal of a small map, troops
 * that wait for the running world, and the alternation of landscape types. SetUp seeds the
 * generator, starts time and events, defines flags 901..905 into TeamFlags, the light item and
 * eight trooper kinds, and clears the world last. TearDown empties the monster list and resets
 * WorldState. ItemAt and Where read cells through MapItems and the item pool, Live counts active
 * monsters, and Logged matches log lines by substring.
 */
#include "modes/conquest_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "modes/conquest.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/stores/nature_stores.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kLight = 400;
// Two kinds per decade; the troop test maps MonsterNo / 10 - 5 to a team (50 and 51 to 0, 80 and
// 81 to 3) and expects five of each kind.
constexpr int kTroops[] = {50, 51, 60, 61, 70, 71, 80, 81};

// A map of 200 cells with the flag and light items and the troops defined.
class ConquestMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The placements follow the game's draws: the same ones whatever ran before.
    platform::Random().Seed(20111);
    GetTime_Start();
    modEvent_Init();
    Settings.MAXELEVATION = 200;
    modMonster_Init_Monsters();
    // Flag 901 goes to TeamFlags[0] and 905 to TeamFlags[4]; the bases test then finds 901 at five
    // spots and each of 902..905 at one corner.
    for (std::int16_t f = 901; f <= 905; ++f) {
      world.Definition(f).Name.Assign("Flag " + std::to_string(f));
      Settings.TeamFlags.at(static_cast<std::size_t>(f - 901)) = f;
    }
    world.Definition(kLight).Name.Assign("Ship Light");
    for (const int n : kTroops) {
      MonsterDef& d = world.MonsterKind(static_cast<std::int16_t>(n));
      d.Active = -1;
      d.Name.Assign("Trooper " + std::to_string(n));
      d.Life = 10;
    }
    // Clearing last leaves the log empty of set-up lines, which the small-map test needs when it
    // expects exactly one line.
    world.Clear();
  }
  void TearDown() override {
    Monsters.Redim(0, false);
    WorldState = WorldStateRecord{};
  }

  // A pool index of 0 or below means the cell holds nothing, so the result is 0, not a pool
  // lookup.
  static std::int16_t ItemAt(int x, int y, int z = 0) {
    const std::int32_t i = MapItems(x, y, z);
    return i > 0 ? Items.at(i).ItemID : 0;
  }
  // Cells of the map whose item is that number.
  static std::vector<std::pair<int, int>> Where(std::int16_t item, int z = 0) {
    // Scans 0..MAPSIZE inclusive on both axes, x before y, which is the order the expected cell
    // lists are written in.
    std::vector<std::pair<int, int>> out;
    for (int x = 0; x <= Settings.MAPSIZE; ++x) {
      for (int y = 0; y <= Settings.MAPSIZE; ++y) {
        if (ItemAt(x, y, z) == item) out.emplace_back(x, y);
      }
    }
    return out;
  }
  static int Live() {
    return static_cast<int>(
        std::count_if(Monsters.begin(), Monsters.end(), [](const MonsterRecord& m) { return m.Active != 0; }));
  }
  bool Logged(const std::string& text) const {
    const auto lines = world.LogLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  FakeClock clock;
  SmallWorld world{200};
};

TEST_F(ConquestMapTest, BasesHoldTheirRoomsLightsAndFlags) {
  // Uneven ground, so the levelling shows.
  for (int x = 0; x <= 200; ++x) {
    // Heights 100, 101 and 102 repeat along each diagonal, so neighbouring cells differ and only a
    // levelled block can be even.
    for (int y = 0; y <= 200; ++y) Elevation_Map(x, y) = static_cast<std::uint8_t>(100 + (x + y) % 3);
  }
  modWorld_Setup_Bases();

  using Cells = std::vector<std::pair<int, int>>;
  // Flag slot 0 (901) sits at the centre and at the four edge midpoints; slots 1..4 take one
  // corner each, in the order (30,30), (170,30), (170,170), (30,170).
  EXPECT_EQ(Where(901), (Cells{{30, 100}, {100, 30}, {100, 100}, {100, 170}, {170, 100}}));
  EXPECT_EQ(Where(902), (Cells{{30, 30}}));
  EXPECT_EQ(Where(903), (Cells{{170, 30}}));
  EXPECT_EQ(Where(904), (Cells{{170, 170}}));
  EXPECT_EQ(Where(905), (Cells{{30, 170}}));
  // Each of the nine flag spots has a 3×3 block carrying 16 on level 0, all at the height of its
  // (fx-1, fy-1) corner.
  for (const int fx : {30, 100, 170}) {
    for (const int fy : {30, 100, 170}) {
      for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
          EXPECT_EQ(Grass_Map(fx + i, fy + j, 0), 16) << fx << "," << fy;
          EXPECT_EQ(Elevation_Map(fx + i, fy + j), Elevation_Map(fx - 1, fy - 1)) << fx << "," << fy;
        }
      }
    }
  }
  const std::vector<std::pair<int, int>> lights = Where(kLight, 1);
  // Four rooms with 20 lights each.
  EXPECT_EQ(lights.size(), 80u);
  // Each room spans 11×11 cells from its origin, so 121 cells are dug, and the 5×5 inner square at
  // offsets 5..9 gives 25 cells of 108.
  for (const auto& [ox, oy] : {std::pair{25, 25}, std::pair{165, 25}, std::pair{25, 165}, std::pair{165, 165}}) {
    int dug = 0, inner = 0, lit = 0;
    for (int b = 0; b <= 10; ++b) {
      for (int c = 0; c <= 10; ++c) {
        const int g = Grass_Map(ox + b, oy + c, 1);
        dug += g != 0;
        inner += g == 108;
        EXPECT_EQ(g == 108, b >= 5 && b <= 9 && c >= 5 && c <= 9);
        if (ItemAt(ox + b, oy + c, 1) == kLight) {
          ++lit;
          // Lights stand only on even offsets of the border: six per side, with the four corners
          // shared, gives 4 × 6 - 4 = 20.
          EXPECT_TRUE(b % 2 == 0 && c % 2 == 0 && (b == 0 || b == 10 || c == 0 || c == 10)) << b << "," << c;
        }
      }
    }
    EXPECT_EQ(dug, 121);
    EXPECT_EQ(inner, 25);
    EXPECT_EQ(lit, 20);
    // The square outside the flag cells lies at its corner's height.
    EXPECT_EQ(Elevation_Map(ox + 10, oy + 1), Elevation_Map(ox, oy));
  }
  // Column 36 lies one past the room that starts at 25, so level 1 stays undug there.
  EXPECT_EQ(Grass_Map(36, 30, 1), 0);
}

TEST_F(ConquestMapTest, NoLightItemAndEmptyFlagPlacesLeaveThoseOut) {
  // With the name changed, no light is placed and the log mentions SHIP LIGHT.
  ItemDefs.at(kLight).Name.Assign("Lamp");
  // Zeroing slots 0 and 3 drops flags 901 and 904, and the grass at (100,100) and (170,170) with
  // them, while slot 1 still places 902.
  Settings.TeamFlags.at(0) = 0;
  Settings.TeamFlags.at(3) = 0;
  modWorld_Setup_Bases();
  EXPECT_TRUE(Where(kLight, 1).empty());
  EXPECT_TRUE(Logged("SHIP LIGHT"));
  EXPECT_TRUE(Where(901).empty());
  EXPECT_TRUE(Where(904).empty());
  EXPECT_EQ(Grass_Map(100, 100, 0), 0);
  EXPECT_EQ(Grass_Map(170, 170, 0), 0);
  EXPECT_EQ(Where(902).size(), 1u);
}

TEST_F(ConquestMapTest, ForestStaysWithinItsSpreadAndOffWater) {
  // Water covers x 94..106 on row 30, so a tree aimed at (100,30) must be dropped.
  for (int x = 94; x <= 106; ++x) SurfaceWater(x, 30) = 1;
  // The lowest and highest draws reach the spread's corners; the middle one
  // falls on water.
  ScriptedRandom draws{0.0, 0.0, 0.9999, 0.9999, 0.5, 0.5, 0.25, 0.75};
  modWorld_Add_Forest(kLight, 100, 30, 6, 4);
  // The cells fit centre - 6 + round(draw × 12) on each axis (0.25 gives 97, 0.75 gives 33, 0.9999
  // gives 106); the (0.5, 0.5) pair lands on water, so three of four trees remain.
  EXPECT_EQ(Where(kLight), (std::vector<std::pair<int, int>>{{94, 24}, {97, 33}, {106, 36}}));
}

TEST_F(ConquestMapTest, ScatterNeverPlacesOnTheOuterRing) {
  // Draws of 0 and just below 1 aim at rows 0 and MAPSIZE.
  ScriptedRandom draws{0.0, 0.5, 0.9999, 0.5, 0.5, 0.0, 0.5, 0.9999, 0.25, 0.25};
  modWorld_Add_Scatter(kLight, 5);
  // The first four pairs each put one coordinate on row or column 0 or MAPSIZE and are dropped;
  // only (0.25, 0.25) remains, at 0.25 × 200 = 50.
  EXPECT_EQ(Where(kLight), (std::vector<std::pair<int, int>>{{50, 50}}));
}

TEST_F(ConquestMapTest, SmallMapIsRefusedBeforeAnythingChanges) {
  // The corner rooms reach 175 and the corner flags stand at 170, so a 150 map cannot hold them.
  Settings.MAPSIZE = 150;
  modWorld_Setup_Bases();
  const std::vector<std::string> log = world.LogLines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Error_modWorld_Setup_Bases : Subscript out of range");
  for (int x = 0; x <= 150; ++x) {
    for (int y = 0; y <= 150; ++y) {
      ASSERT_EQ(Grass_Map(x, y, 1), 0);
      ASSERT_EQ(MapItems(x, y, 0), 0);
    }
  }
}

TEST_F(ConquestMapTest, TroopsWaitForTheRunningWorldThenReplaceEveryMonster) {
  // A live monster from before must survive while the world is stopped and be gone once troops are
  // placed.
  ASSERT_GT(modMonster_Add(50, 100, 100, 0), 0);  // a monster of an earlier game
  WorldState.WorldRunning = 0;
  modWorld_Add_Troops();
  EXPECT_EQ(Live(), 1);
  const auto queued = std::find_if(Events.begin(), Events.end(), [](const EventRecord& e) { return e.InUse != 0; });
  ASSERT_NE(queued, Events.end());
  EXPECT_EQ(queued->EventType, 9);
  // While the world is stopped, placement is deferred as an event of type 9, due 5 s later.
  EXPECT_DOUBLE_EQ(queued->DueTime, GetTime() + 5);

  WorldState.WorldRunning = -1;
  clock.Advance(4);
  modEvent_Process_Events();
  EXPECT_EQ(Live(), 1);
  clock.Advance(1.5);
  modEvent_Process_Events();
  // The event runs only after 5.5 s in all, replacing the old monster with 8 kinds × 5 = 40
  // troops.
  EXPECT_EQ(Live(), 40);
  modWorld_Add_Troops();  // a second call leaves forty, not eighty
  std::vector<int> kinds;
  for (const MonsterRecord& m : Monsters) {
    if (m.Active == 0) continue;
    kinds.push_back(m.MonsterNo);
    const PlayerRecord& p = PlayerAt(m.PlayerIndex);
    // Team 0 spawns near (30,30), 1 near (170,30), 2 near (170,170) and 3 near (30,170), each
    // within 5 cells.
    const int team = m.MonsterNo / 10 - 5;
    const int cx = team == 0 || team == 3 ? 30 : 170, cy = team <= 1 ? 30 : 170;
    EXPECT_LE(std::abs(p.Xpos - cx), 5) << m.MonsterNo;
    EXPECT_LE(std::abs(p.Ypos - cy), 5) << m.MonsterNo;
  }
  std::sort(kinds.begin(), kinds.end());
  std::vector<int> expected;
  for (const int n : kTroops) expected.insert(expected.end(), 5, n);
  EXPECT_EQ(kinds, expected);
}

TEST_F(ConquestMapTest, LandscapesAlternateFromTheStoredType) {
  const struct {
    std::int16_t stored, made;
    std::uint8_t surface;
  } cases[] = {{0, 1, 21}, {1, 2, 9}, {2, 1, 21}, {-3, -2, 0}};
  for (const auto& c : cases) {
    // Maps and the stream list are reset per case, so each landscape is built on an empty world.
    for (auto& g : Grass_Map.Cells()) g = 0;
    for (auto& i : MapItems.Cells()) i = 0;
    Streams.Redim(100, false);
    WorldState.ConquestMapType = c.stored;
    WorldState.WorldRunning = 0;
    modWorld_Make_Conquest_Map();
    EXPECT_EQ(WorldState.ConquestMapType, c.made);
    // Takes the first half of the cells as level 0 and requires more than half of its 201 × 201
    // cells to carry the case's surface.
    const auto level0 = Grass_Map.Cells().first(Grass_Map.Cells().size() / 2);
    EXPECT_GT(std::count(level0.begin(), level0.end(), c.surface), 201 * 201 / 2) << c.stored;
    // Whatever the landscape, the bases are laid, so a flag spot carries 16.
    EXPECT_EQ(Grass_Map(30, 30, 0), 16) << c.stored;
  }
}

}  // namespace
