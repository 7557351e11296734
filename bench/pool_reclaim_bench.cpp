// RECLAIMSPACE on a pool of 200,000 slots, every other one free, on a MAPSIZE
// 2000 world: half the items move down and the pool is cut to 102,000. The
// argument switches the sweep for items buried underground (CAVEINITEMDESTROY),
// which walks every cell of the underground level.
#include <benchmark/benchmark.h>

#include "core/settings/settings.h"
#include "core/time/events.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "items/pool_reclaim.h"
#include "testkit/bench_support.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kStone = 1;
// A smoke run reclaims a pool of 4,000 slots on a MAPSIZE 200 map.
const int kSlots = Bench_Size(200000, 4000);
const int kSide = Bench_Size(2000, 200);

void Fill_Pool() {
  Items.Redim(kSlots, false);
  for (int n = 0; n < kSlots / 2; ++n) {
    const int slot = 2 * n + 1;
    ItemRecord& it = Items.at(slot);
    it.ItemID = kStone;
    it.Quantity = 1;
    const int perRow = (kSide - 20) / 2;
    it.Xpos = static_cast<std::int16_t>(10 + n % perRow * 2);
    it.Ypos = static_cast<std::int16_t>(10 + n / perRow * 2);
    MapItems.at(it.Xpos, it.Ypos, 0) = slot;
  }
}

void BM_ReclaimSpace200000HalfFree(benchmark::State& state) {
  SmallWorld world(static_cast<std::int16_t>(kSide));
  world.CountOnly();
  Settings.MAPSIZE = static_cast<std::int16_t>(kSide);
  Settings.CAVEINITEMDESTROY = static_cast<std::int16_t>(state.range(0) != 0 ? -1 : 0);
  world.Definition(kStone);
  modEvent_Init();
  for (auto _ : state) {
    state.PauseTiming();
    Fill_Pool();
    state.ResumeTiming();
    modItem_Reclaim_Space(0);
  }
  state.counters["upper_after"] = static_cast<double>(Items.Upper());
}
BENCHMARK(BM_ReclaimSpace200000HalfFree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
