// One item pass over a pool of 100,000 map items: most of them lie still, a
// share degrades (back into itself, so the pool stays the same from pass to
// pass), a share carries a lifetime that is renewed, a share swaps day and
// night forms and is shown again each pass, and a few burn. 100 characters
// carry 20 items each. Messages go to a counting tap, so the figures are the
// pass's own cost.
#include <benchmark/benchmark.h>

#include "core/settings/settings.h"
#include "core/time/events.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/item_processing.h"
#include "players/player_record.h"
#include "testkit/bench_support.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kStone = 1;
constexpr std::int16_t kLog = 2;
constexpr std::int16_t kApple = 3;
constexpr std::int16_t kLamp = 4;
constexpr std::int16_t kFire = 5;

void Define(SmallWorld& world) {
  world.Definition(kStone).Burden = 1;
  ItemDef& log = world.Definition(kLog);
  log.DegradeDelta = 5;
  log.DegradeItem = kLog;
  world.Definition(kApple);
  ItemDef& lamp = world.Definition(kLamp);
  lamp.DayID = kLamp;
  lamp.NiteID = kLamp;
  world.Definition(kFire).Class = ItemClassFire;
  FireItemID = kFire;
}

// A smoke run lays 1,000 items on a MAPSIZE 200 map.
const int kSide = Bench_Size(2000, 200);
const int kItems = Bench_Size(100000, 1000);

std::int16_t KindOf(int n) {
  if (n % 1000 == 0) return kFire;
  if (n % 10 == 1) return kLog;
  if (n % 10 == 2) return kApple;
  if (n % 100 == 3) return kLamp;
  return kStone;
}

void BM_ItemPass100000Items(benchmark::State& state) {
  SmallWorld world(static_cast<std::int16_t>(kSide));
  FakeClock clock;
  ScriptedRandom draws{0.5};  // fires never catch on 0.5
  world.CountOnly();
  Settings_Apply_Defaults(Settings);
  Settings.MAPSIZE = static_cast<std::int16_t>(kSide);
  Define(world);
  modWorld_Init_State();
  WorldState.Temp = 70;
  WorldState.Hour = 12;
  modEvent_Init();
  std::vector<std::int32_t> apples;
  const int perRow = (kSide - 20) / 2;
  for (int n = 0; n < kItems; ++n) {
    const std::int32_t i = world.Item(KindOf(n), 10 + n % perRow * 2, 10 + n / perRow * 3);
    if (KindOf(n) == kApple) apples.push_back(i);
  }
  for (std::int16_t slot = 1; slot <= 100; ++slot) {
    PlayerRecord& p = world.Character(slot, slot, 10 + slot, kSide - 10);
    for (int k = 1; k <= 20; ++k) {
      p.Inventory.at(k).ItemID = k % 2 == 0 ? kStone : kLog;
      p.Inventory.at(k).Quantity = 1;
    }
  }
  World_Busy = -1;
  for (auto _ : state) {
    state.PauseTiming();
    for (const std::int32_t i : apples) Items.at(i).Lifetime = 1000;
    state.ResumeTiming();
    modItem_Process_Items();
  }
  state.counters["items"] = static_cast<double>(Items.Upper());
  state.counters["messages/pass"] =
      benchmark::Counter(static_cast<double>(world.Count()) / static_cast<double>(state.iterations()));
  World_Busy = 0;
  FireItemID = 0;
}
BENCHMARK(BM_ItemPass100000Items)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
