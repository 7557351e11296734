// The tick's passes walk the layers as flat blocks; on a small random world
// each must leave exactly what stepping its cells one by one through the
// one-cell functions leaves, with the same draws.
#include "world/world_passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "guilds/land_plots.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "testkit/scripted_random.h"
#include "testkit/world_fixture.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/waterside_data.h"
#include "world/underground/cave_ins.h"
#include "world/weather/sector_cells.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// Side of the test world: 61 cells each way, counting the outer ring.
constexpr int kSide = 60;
// Item slots 1..kItems are placed on the map and recorded in every snapshot.
constexpr int kItems = 40;
// Item definition slots that SetUp gives a class: kWallDef a wall, the other two normal items,
// with kGarbageDef also set as GarbageItemID.
constexpr std::int16_t kWallDef = 4;
constexpr std::int16_t kThingDef = 5;
constexpr std::int16_t kGarbageDef = 6;

// The passes as they stepped their cells before, one call per cell.
void Water_Cell_By_Cell(int phase) {
  // Clears the level-0 pending tiles, walks x in steps of 2 from phase - 1 and y in steps of 2,
  // and processes each wet cell (x, y) and its diagonal (x + 1, y + 1). Example: phase 0 starts at
  // x = -1, so (-1, 0) is skipped and (0, 1) is processed.
  const int n = Settings.MAPSIZE;
  for (int x = 0; x <= n; ++x) {
    for (int y = 0; y <= n; ++y) Background_Map_Pending(x, y, 0) = 0;
  }
  // False outside 0..n, so the bounds check and the dry check happen in one place.
  const auto wet = [&](int x, int y) { return x >= 0 && x <= n && y >= 0 && y <= n && SurfaceWater(x, y) != 0; };
  for (int x = phase - 1; x <= n; x += 2) {
    for (int y = 0; y <= n; y += 2) {
      if (wet(x, y)) Process_Water_XY(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
      if (wet(x + 1, y + 1)) Process_Water_XY(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1));
    }
  }
  for (int x = 0; x <= n; ++x) {
    for (int y = 0; y <= n; ++y) {
      // Only positive pending tiles reach the shown tiles; 0 and -1 leave them unchanged.
      if (Background_Map_Pending(x, y, 0) > 0) Background_Map(x, y, 0) = Background_Map_Pending(x, y, 0);
    }
  }
}

// The same walk as for water, but a negative x skips the whole column step. With phase 0 the first
// pair handled is therefore (1, y) and (2, y + 1).
void Ground_Water_Cell_By_Cell(int phase) {
  const int n = Settings.MAPSIZE;
  for (int x = phase - 1; x <= n; x += 2) {
    if (x < 0) continue;
    for (int y = 0; y <= n; y += 2) {
      modWorld_Process_Ground_Water_XY(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
      modWorld_Process_Ground_Water_XY(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1));
    }
  }
}

// The pass with its walk in that many bands of rows (as many as the split has threads at most).
void Ground_Water_In_Bands(int phase, int bands) {
  // The band count goes back to 0 afterwards, so later cases do not inherit it.
  GroundWaterBands = bands;
  modWorld_Process_Ground_Water(static_cast<std::int16_t>(phase));
  GroundWaterBands = 0;
}

void Air_Cell_By_Cell() {
  const int n = Settings.MAPSIZE;
  const int sx = Settings.Sector_Count.X;
  const int sy = Settings.Sector_Count.Y;
  // Stops below n, so the last row and column never give up water. A dry cell draws nothing
  // because || stops early; a wet cell whose draw is above 0.95 moves one unit into its sector's
  // air.
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      if (SurfaceWater(x, y) == 0 || platform::Rnd() <= 0.95) continue;
      SurfaceWater(x, y) = static_cast<std::uint8_t>(SurfaceWater(x, y) - 1);
      std::int16_t& air = AirWater_Map(Sector_Of(x, sx), Sector_Of(y, sy));
      air = Air_Add(air, 1);
    }
  }
  for (int i = 0; i <= sx; ++i) {
    for (int j = 0; j <= sy; ++j) {
      if (AirRain_Map(i, j) != 0) continue;
      // Chance of rain is (air - 8000) / 1000: 8500 gives 0.5, 8000 or less gives none, 9000 or
      // more gives certain rain. A sector already raining draws nothing.
      if (platform::Rnd() < (AirWater_Map(i, j) - 8000) / 1000.0) AirRain_Map(i, j) = 1;
    }
  }
}

void Grass_Cell_By_Cell() {
  const int n = Settings.MAPSIZE;
  for (int x = 0; x <= n; ++x) {
    for (int y = 0; y <= n; ++y) Background_Map_Pending(x, y, 0) = 0;
  }
  // Rnd * n rounded half to even picks a cell in 0..n; grass is added there only if it is dry, and
  // then every cell grows.
  const int sx = static_cast<int>(RoundHalfEven(platform::Rnd() * n));
  const int sy = static_cast<int>(RoundHalfEven(platform::Rnd() * n));
  if (SurfaceWater(sx, sy) == 0) modWorld_Increase_Grass(static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy), 0, 1);
  for (int x = 0; x <= n; ++x) {
    for (int y = 0; y <= n; ++y) modWorld_Grass_Grow(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
  }
  for (int x = 0; x <= n; ++x) {
    for (int y = 0; y <= n; ++y) {
      if (Background_Map_Pending(x, y, 0) > 0) Background_Map(x, y, 0) = Background_Map_Pending(x, y, 0);
    }
  }
}

// The cell steps of the underground pass, in the order that fixes which draws are taken. The first
// 200 x 200 cells are the island unless DISABLENEWBIEISLAND is set. Off the land plots, island
// cells get ore amount 1. With SIMRULES, a draw above 0.95 checks for a cave-in. Without it, a dug
// passage (level-1 value 1) whose ore amount is nonzero closes on a draw above 0.5 on the island
// or above 0.95 elsewhere.
void Under_Step_Cell(int x, int y) {
  const auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
  const bool island = Settings.DISABLENEWBIEISLAND == 0 && x < 200 && y < 200;
  if (!modMisc_Is_Land_Plot(s16(x), s16(y), 0)) {
    if (island) Mining_Map(x, y).Amount = 1;
    if (Settings.SIMRULES) {
      // Each draw is taken only when the conditions before it hold, so how many draws are used
      // depends on the world; the tests compare that count.
      if (platform::Rnd() > 0.95) modWorld_Check_CaveIn(s16(x), s16(y));
    } else if (Mining_Map(x, y).Amount != 0 && Grass_Map(x, y, 1) == 1 && platform::Rnd() > (island ? 0.5 : 0.95)) {
      Grass_Map(x, y, 1) = 0;
      const std::int32_t item = MapItems(x, y, 1);
      // The item below is removed only when CAVEINITEMDESTROY is set and its definition is
      // movable.
      if (item != 0 && Settings.CAVEINITEMDESTROY && ItemDefs(Items(item).ItemID).NotMovable == 0) {
        modItem_Update_Item(item, s16(x), s16(y), 1, 0);
        modItem_Del_Item(item, 0);
      }
    }
  }
  // The rest applies only to unclaimed land. A chosen surface (100 or more) reverts to grass 0 on
  // a draw above 0.98, and the items on both levels go to the helper.
  if (!modMisc_Is_Land_Unclaimed(s16(x), s16(y))) return;
  if (Grass_Map(x, y, 0) >= 100 && platform::Rnd() > 0.98) Grass_Map(x, y, 0) = 0;
  if (const std::int32_t above = MapItems(x, y, 0); above != 0) modWorld_Process_UnderGround_Helper1(above);
  if (const std::int32_t below = MapItems(x, y, 1); below != 0) modWorld_Process_UnderGround_Helper1(below);
}

void Under_Ground_Cell_By_Cell() {
  const int n = Settings.MAPSIZE;
  // Clears both levels of pending tiles.
  for (auto& t : Background_Map_Pending.Cells()) t = 0;
  // Every cell is stepped before any tile is updated, so the tile updates see all the changes; the
  // walk stops below n on both axes.
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) Under_Step_Cell(x, y);
  }
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      Update_Under_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1);
      modWorld_Update_Background(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
      // Level 1 is copied before level 0, each only when its pending tile is positive.
      for (int level = 1; level >= 0; --level) {
        if (Background_Map_Pending(x, y, level) > 0) Background_Map(x, y, level) = Background_Map_Pending(x, y, level);
      }
    }
  }
}

// Everything a pass may change.
struct Snapshot {
  // Copies of every layer a pass may change, plus the item kinds in slots 1..kItems, since a pass
  // may remove items.
  std::vector<std::uint8_t> elevation, water, grass, ground;
  std::vector<std::int16_t> air, shown, pending;
  std::vector<std::uint8_t> rain;
  std::vector<MiningCell> mining;
  std::vector<std::int32_t> items;
  std::vector<std::int16_t> itemIds;

  template <class T>
  static std::vector<T> Of(std::span<const T> cells) {
    return {cells.begin(), cells.end()};
  }
  static Snapshot Take() {
    Snapshot s;
    // std::as_const picks the const Cells(), whose span<const T> lets Of deduce T; a span of
    // non-const T would not match.
    s.elevation = Of(std::as_const(Elevation_Map).Cells());
    s.water = Of(std::as_const(SurfaceWater).Cells());
    s.grass = Of(std::as_const(Grass_Map).Cells());
    s.ground = Of(std::as_const(GroundWater_Map).Cells());
    s.air = Of(std::as_const(AirWater_Map).Cells());
    s.shown = Of(std::as_const(Background_Map).Cells());
    s.pending = Of(std::as_const(Background_Map_Pending).Cells());
    s.rain = Of(std::as_const(AirRain_Map).Cells());
    s.mining = Of(std::as_const(Mining_Map).Cells());
    s.items = Of(std::as_const(MapItems).Cells());
    for (int i = 1; i <= kItems; ++i) s.itemIds.push_back(Items(i).ItemID);
    return s;
  }
  void Restore() const {
    // Copies back into the grids in place; this needs the grids to keep the sizes they had when
    // the snapshot was taken.
    std::copy(elevation.begin(), elevation.end(), Elevation_Map.Cells().begin());
    std::copy(water.begin(), water.end(), SurfaceWater.Cells().begin());
    std::copy(grass.begin(), grass.end(), Grass_Map.Cells().begin());
    std::copy(ground.begin(), ground.end(), GroundWater_Map.Cells().begin());
    std::copy(air.begin(), air.end(), AirWater_Map.Cells().begin());
    std::copy(shown.begin(), shown.end(), Background_Map.Cells().begin());
    std::copy(pending.begin(), pending.end(), Background_Map_Pending.Cells().begin());
    std::copy(rain.begin(), rain.end(), AirRain_Map.Cells().begin());
    std::copy(mining.begin(), mining.end(), Mining_Map.Cells().begin());
    std::copy(items.begin(), items.end(), MapItems.Cells().begin());
    // Slots start at 1, so slot i is stored at index i - 1.
    for (int i = 1; i <= kItems; ++i) Items(i).ItemID = itemIds[static_cast<std::size_t>(i - 1)];
  }
};

// The first index where two layers differ, -1 when none does.
template <class T>
long First_Difference(const std::vector<T>& a, const std::vector<T>& b) {
  // Layers of different sizes count as differing at index 0.
  if (a.size() != b.size()) return 0;
  const auto m = std::mismatch(a.begin(), a.end(), b.begin());
  // {1, 2, 3} against {1, 5, 3} gives 1.
  return m.first == a.end() ? -1 : static_cast<long>(m.first - a.begin());
}

void Expect_Same(const Snapshot& a, const Snapshot& b) {
  EXPECT_EQ(First_Difference(a.elevation, b.elevation), -1) << "elevation";
  EXPECT_EQ(First_Difference(a.water, b.water), -1) << "surface water";
  EXPECT_EQ(First_Difference(a.grass, b.grass), -1) << "grass";
  EXPECT_EQ(First_Difference(a.ground, b.ground), -1) << "ground water";
  EXPECT_EQ(First_Difference(a.air, b.air), -1) << "air";
  EXPECT_EQ(First_Difference(a.shown, b.shown), -1) << "tiles shown";
  EXPECT_EQ(First_Difference(a.pending, b.pending), -1) << "tiles pending";
  EXPECT_EQ(First_Difference(a.rain, b.rain), -1) << "rain";
  EXPECT_EQ(First_Difference(a.mining, b.mining), -1) << "ore";
  EXPECT_EQ(First_Difference(a.items, b.items), -1) << "map items";
  EXPECT_EQ(First_Difference(a.itemIds, b.itemIds), -1) << "item kinds";
}

class WorldPassesTest : public WorldTest {
 protected:
  // Builds the world every case starts from: demo content and waterside data, a 60-cell world with
  // full simulation layers, an item pool and ten item definitions with their classes set, mining
  // hazard 3, water level 0 and a day temperature of 60.
  void SetUp() override {
    WorldTest::SetUp();
    UseDemoContent();
    Init_Waterside_Data();
    Size(kSide, true);
    modItem_Create_Pool();
    ItemDefs.Redim(10, false);
    ItemDefs(kWallDef).Class = ItemClassWall;
    ItemDefs(kThingDef).Class = ItemClassNormal;
    ItemDefs(kGarbageDef).Class = ItemClassNormal;
    RuinsItemID = 0;
    GarbageItemID = kGarbageDef;
    Settings.MININGHAZARD = 3;
    WorldState.WaterLevel = 0;
    WorldState.DayTemp = 60;
  }
  void TearDown() override {
    // Resets World_Busy and NOSEASONS to 0 so later tests start from the same state.
    World_Busy = 0;
    Settings.NOSEASONS = 0;
    WorldTest::TearDown();
  }

  // Hills of flat 3 x 3 blocks and slopes, a low sea, grass, dug passages,
  // walls and other items, the administrators' plots and claimed land.
  void Random_World(unsigned seed) {
    std::mt19937 g(seed);
    // mt19937 values taken modulo below give 0..below - 1, so the world depends only on the seed.
    const auto pick = [&](int below) { return static_cast<int>(g() % static_cast<unsigned>(below)); };
    const int n = kSide;
    for (int x = 0; x <= n; ++x) {
      for (int y = 0; y <= n; ++y) {
        // The value is 98..103. Example: x = 4, y = 7, pick 1 gives (7 + 10 + 1) % 6 = 0, so
        // elevation 98.
        Elevation_Map(x, y) = static_cast<std::uint8_t>(98 + ((x / 3) * 7 + (y / 3) * 5 + pick(2)) % 6);
      }
    }
    for (int x = 0; x <= n; ++x) {
      for (int y = 0; y <= n; ++y) {
        const bool low = Elevation_Map(x, y) <= 100;
        // Cells at 100 or lower are wet two times in three with 0..29; otherwise one cell in eight
        // gets 0..11 and the rest stay dry. The pick(3) is drawn only for low cells.
        SurfaceWater(x, y) = static_cast<std::uint8_t>(low && pick(3) != 0 ? pick(30) : pick(8) == 0 ? pick(12) : 0);
        // About one cell in 200 gets 250..255, near the top of the byte.
        if (pick(200) == 0) SurfaceWater(x, y) = static_cast<std::uint8_t>(250 + pick(6));
        // One cell in 20 gets a chosen surface 100..149; the others get grass 0..10.
        Grass_Map(x, y, 0) = static_cast<std::uint8_t>(pick(20) == 0 ? 100 + pick(50) : pick(11));
        const int dug = pick(10);
        // dug 0..5 gives solid rock and 6..8 a passage of 1. A dug of 9 gives 2..91 or 100..139,
        // half each.
        Grass_Map(x, y, 1) = static_cast<std::uint8_t>(dug < 6 ? 0 : dug < 9 ? 1 : pick(2) ? 2 + pick(90) : 100 + pick(40));
        GroundWater_Map(x, y) = static_cast<std::uint8_t>(pick(256));
        Mining_Map(x, y).Amount = static_cast<std::uint8_t>(pick(4));
        Background_Map(x, y, 0) = static_cast<std::int16_t>(pick(600));
        Background_Map(x, y, 1) = static_cast<std::int16_t>(pick(600));
        // Pending tiles of -1, 0 and 1 test the rule that only positive tiles are copied.
        Background_Map_Pending(x, y, 0) = static_cast<std::int16_t>(pick(3) - 1);
      }
    }
    for (int i = 1; i <= kItems; ++i) {
      Items(i).ItemID = pick(2) ? kWallDef : kThingDef;
      const int x = 1 + pick(n - 1);  // one pick after another, whatever the compiler's order of arguments
      const int y = 1 + pick(n - 1);
      const int level = pick(2);
      // A later item placed on the same cell replaces the earlier index.
      MapItems(x, y, level) = i;
    }
    for (auto& parcel : Land_Owner_Map.Cells()) {
      const int kind = pick(3);
      // The parcels get an even spread of three owner values: -1, 0 and 77.
      parcel.OwnerUUID = kind == 0 ? -1 : kind == 1 ? 0 : 77;
    }
    // Air water 32700..32759, within 68 of the int16 maximum.
    for (auto& a : AirWater_Map.Cells()) a = static_cast<std::int16_t>(32700 + pick(60));
  }

  // Runs the pass and the cell-by-cell steps from the same world and draws.
  void Expect_Like_Cell_By_Cell(const std::function<void()>& pass, const std::function<void()>& cells) {
    std::vector<double> draws;
    std::mt19937_64 g(99);
    // The top 53 bits times 2^-53 give 400000 doubles in [0, 1), the same list for both runs.
    for (int i = 0; i < 400000; ++i) draws.push_back(static_cast<double>(g() >> 11) * (1.0 / 9007199254740992.0));
    const Snapshot start = Snapshot::Take();

    ScriptedRandom before;
    for (const double d : draws) before.Push(d);
    cells();
    // The number of draws the cell steps used; the pass must use exactly as many.
    const std::size_t drawsBefore = before.Used();
    const Snapshot expected = Snapshot::Take();

    // Both runs start from the same world.
    start.Restore();
    ScriptedRandom now;
    for (const double d : draws) now.Push(d);
    pass();
    EXPECT_EQ(now.Used(), drawsBefore);
    Expect_Same(Snapshot::Take(), expected);
    // Neither run may log an error line.
    EXPECT_FALSE(Logged("Error")) << Log();
  }
};

struct PassCase {
  const char* name;
  std::function<void()> pass;
  std::function<void()> cells;
  bool simRules = true;
  std::int16_t temp = 60;
  // The defaults give the common case: simulation rules on, temperatures of 60, island on.
  std::int16_t dayTemp = 60;  // the day the tiles follow: at 35 thin grass on these hills takes every cold number
  bool island = true;         // the newcomers' island covers the whole test world
};

// Each of the 12 cases runs with World_Busy -1 and with 0, each time on a fresh world, for seeds
// 1..24.
TEST_F(WorldPassesTest, EachPassLeavesWhatItsCellStepsLeave) {
  const std::vector<PassCase> cases = {
      {"water, even cells", [] { Process_Water(1); }, [] { Water_Cell_By_Cell(1); }},
      {"water, odd cells", [] { Process_Water(0); }, [] { Water_Cell_By_Cell(0); }},
      {"water without ground water", [] { Process_Water(1); }, [] { Water_Cell_By_Cell(1); }, false},
      {"ground water, even cells", [] { modWorld_Process_Ground_Water(1); }, [] { Ground_Water_Cell_By_Cell(1); }},
      {"ground water, odd cells", [] { modWorld_Process_Ground_Water(0); }, [] { Ground_Water_Cell_By_Cell(0); }},
      {"air", [] { modWorld_Process_Air(); }, [] { Air_Cell_By_Cell(); }},
      {"grass, warm", [] { modWorld_Process_Grass(); }, [] { Grass_Cell_By_Cell(); }},
      {"grass, cold", [] { modWorld_Process_Grass(); }, [] { Grass_Cell_By_Cell(); }, true, 20},
      {"underground with cave-ins", [] { modWorld_Process_UnderGround(); }, [] { Under_Ground_Cell_By_Cell(); }},
      {"underground, passages close", [] { modWorld_Process_UnderGround(); }, [] { Under_Ground_Cell_By_Cell(); },
       false},
      {"underground on a cold day", [] { modWorld_Process_UnderGround(); }, [] { Under_Ground_Cell_By_Cell(); }, true,
       60, 35},
      {"underground off the island", [] { modWorld_Process_UnderGround(); }, [] { Under_Ground_Cell_By_Cell(); }, true,
       60, 60, false},
  };
  unsigned seed = 1;
  for (const PassCase& c : cases) {
    for (const std::int16_t busy : {std::int16_t{-1}, std::int16_t{0}}) {
      SCOPED_TRACE(std::string(c.name).append(busy ? ", in the tick" : ", outside the tick"));
      // SIMRULES changes only after SetUp sized the layers for the simulation, so a case with
      // SIMRULES off still has full layers.
      Settings.SIMRULES = c.simRules ? -1 : 0;
      WorldState.Temp = c.temp;
      WorldState.DayTemp = c.dayTemp;
      Settings.DISABLENEWBIEISLAND = c.island ? 0 : -1;
      World_Busy = busy;
      Random_World(seed++);
      Expect_Like_Cell_By_Cell(c.pass, c.cells);
    }
  }
}

// Where the draws come from the game's own generator, the passes take long
// runs of them from a copy of it: from the same seed they must leave what the
// cell steps leave, and the generator where the cell steps leave it.
TEST_F(WorldPassesTest, OnTheGamesOwnGeneratorEachPassLeavesItWhereItsCellStepsDo) {
  // From here on Rnd draws from the game's own generator instead of a scripted list.
  platform::SetRandomSource(nullptr);
  const std::vector<PassCase> cases = {
      {"ground water", [] { modWorld_Process_Ground_Water(1); }, [] { Ground_Water_Cell_By_Cell(1); }},
      {"ground water in one band", [] { Ground_Water_In_Bands(1, 1); }, [] { Ground_Water_Cell_By_Cell(1); }},
      {"ground water in four bands", [] { Ground_Water_In_Bands(1, 4); }, [] { Ground_Water_Cell_By_Cell(1); }},
      {"ground water in four bands, odd cells", [] { Ground_Water_In_Bands(0, 4); },
       [] { Ground_Water_Cell_By_Cell(0); }},
      {"air", [] { modWorld_Process_Air(); }, [] { Air_Cell_By_Cell(); }},
      {"underground", [] { modWorld_Process_UnderGround(); }, [] { Under_Ground_Cell_By_Cell(); }},
  };
  unsigned seed = 100;
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.SIMRULES = -1;
    Settings.DISABLENEWBIEISLAND = -1;
    World_Busy = -1;
    // Both runs use the same seed for the world and the generator; it goes up only when the second
    // run seeds.
    Random_World(seed);
    const Snapshot start = Snapshot::Take();
    platform::Random().Seed(seed);
    c.cells();
    // The draw after the cell steps; the pass must leave the generator so that its next draw is
    // the same.
    const double next = platform::Rnd();
    const Snapshot expected = Snapshot::Take();

    start.Restore();
    platform::Random().Seed(seed++);
    c.pass();
    EXPECT_EQ(platform::Rnd(), next);
    Expect_Same(Snapshot::Take(), expected);
  }
}

}  // namespace
