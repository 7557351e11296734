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
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kStone = 1;
constexpr int kSlots = 200000;

void Fill_Pool() {
  Items.Redim(kSlots, false);
  for (int n = 0; n < kSlots / 2; ++n) {
    const int slot = 2 * n + 1;
    ItemRecord& it = Items.at(slot);
    it.ItemID = kStone;
    it.Quantity = 1;
    it.Xpos = static_cast<std::int16_t>(10 + n % 990 * 2);
    it.Ypos = static_cast<std::int16_t>(10 + n / 990 * 2);
    MapItems.at(it.Xpos, it.Ypos, 0) = slot;
  }
}

void BM_ReclaimSpace200000HalfFree(benchmark::State& state) {
  SmallWorld world(2000);
  world.CountOnly();
  Settings.MAPSIZE = 2000;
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
