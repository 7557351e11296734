// One lever pulled over a pool of 100,000 map items, 20 of which are doors of
// the lever's trigger number: the whole use, from the roll to its last stage,
// scans the pool once and swaps and redraws the 20 doors. A character stands
// among the doors, so each redraw goes out; messages go to a counting tap.
#include <benchmark/benchmark.h>

#include <string>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_ini.h"
#include "players/player_record.h"
#include "testkit/bench_support.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kStone = 1, kLever = 2, kDoor = 3, kOpenDoor = 4;
constexpr std::int16_t kTrigger = 5;

const int kSide = Bench_Size(2000, 200);
const int kItems = Bench_Size(100000, 1000);

void BM_TriggerUse100000Items(benchmark::State& state) {
  SmallWorld world(static_cast<std::int16_t>(kSide));
  FakeClock clock;
  ScriptedRandom draws{0.5};
  world.CountOnly();
  Settings_Apply_Defaults(Settings);
  Settings.MAPSIZE = static_cast<std::int16_t>(kSide);
  for (const std::int16_t id : {kStone, kLever, kDoor, kOpenDoor}) world.Definition(id);
  world.Definition(kLever).Name.Assign("Lever");  // the rule names its focus
  ItemUseIniRead read = ReadItemUseIni("ITEMUSE\nITEMTOOL=HAND\nITEMFOCUS=Lever\nTRIGGER\nSTAMINACOST=0\nSKILLMIN=0\n");
  if (!read.Error.empty()) {
    state.SkipWithError(read.Error.c_str());
    return;
  }
  ItemUseDefs = std::move(read.Defs);
  PlayerRecord& hero = world.Character(1, 1, 20, 20);
  hero.Vitae = 1.0f;
  hero.MaxBurden = 100;  // an empty pack under its limit, or the use is refused as overloaded
  const int perRow = (kSide - 20) / 2;
  std::int32_t lever = 0;
  for (int n = 0; n < kItems; ++n) {
    const bool door = n % (kItems / 20) == 7;
    const std::int32_t i = world.Item(door ? kDoor : kStone, 10 + n % perRow * 2, 10 + n / perRow * 3);
    if (door) {
      Items.at(i).TriggerID = kTrigger;
      Items.at(i).Data1 = kOpenDoor;
      Items.at(i).Data2 = kDoor;
    }
    if (n == 1) lever = i;
  }
  Items.at(lever).ItemID = kLever;
  Items.at(lever).TriggerID = kTrigger;
  auto open_doors = [] {
    int n = 0;
    for (const ItemRecord& item : Items) n += item.ItemID == kOpenDoor ? 1 : 0;
    return n;
  };
  {
    // One pull before timing: it must open all 20 doors, or the loop would time a refusal.
    std::int16_t player = 1, rule = 1, type = kUseHandOnMapItem;
    std::int32_t tool = 0, focus = lever;
    modItemUse_Roll(player, rule, type, tool, focus, 12, 10, 0, 0, 0, 0);
    if (open_doors() != 20) {
      state.SkipWithError("the first pull did not open the 20 doors");
      return;
    }
  }
  for (auto _ : state) {
    std::int16_t player = 1, rule = 1, type = kUseHandOnMapItem;
    std::int32_t tool = 0, focus = lever;
    if (modItemUse_Roll(player, rule, type, tool, focus, 12, 10, 0, 0, 0, 0) != 1) {
      state.SkipWithError("the use failed");
      break;
    }
  }
  int doors = 0;
  for (const ItemRecord& item : Items) doors += item.TriggerID == kTrigger && item.ItemID != kLever ? 1 : 0;
  if (doors != 20) state.SkipWithError("not 20 doors of the trigger");
  state.counters["items"] = static_cast<double>(Items.Upper());
  state.counters["messages/use"] =
      benchmark::Counter(static_cast<double>(world.Count()) / static_cast<double>(state.iterations()));
  ItemUseDefs.Redim(-1, false);
}
BENCHMARK(BM_TriggerUse100000Items)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
