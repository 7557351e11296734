// The console's Fix Items (which every world save runs first) on a MAPSIZE
// 1000 world holding 100,000 items, 1,000 of whose records name the wrong
// cell: each of those needs the place search over the whole grid.
#include <benchmark/benchmark.h>

#include "console/fix_items.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "testkit/bench_support.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kStone = 1;
// A smoke run fixes 2,000 items, 20 of them misplaced, on a MAPSIZE 200 map.
const int kSide = Bench_Size(1000, 200);
const int kItems = Bench_Size(100000, 2000);
const int kMisplaced = Bench_Size(1000, 20);

void Fill_Pool() {
  Items.Redim(kItems + 100, false);
  for (int& cell : MapItems.Cells()) cell = 0;
  const int perRow = kSide - 1;
  for (int n = 0; n < kItems; ++n) {
    const int slot = n + 1;
    ItemRecord& it = Items.at(slot);
    it.ItemID = kStone;
    it.Quantity = 1;
    it.Quality = 100;
    it.Xpos = static_cast<std::int16_t>(1 + n % perRow);
    it.Ypos = static_cast<std::int16_t>(1 + n / perRow);
    MapItems.at(it.Xpos, it.Ypos, 0) = slot;
  }
  // Spread over the pool; each record names the level below its cell.
  for (int m = 0; m < kMisplaced; ++m) Items.at(1 + m * (kItems / kMisplaced)).Zpos = 1;
}

void BM_FixItems100000With1000Misplaced(benchmark::State& state) {
  SmallWorld world(static_cast<std::int16_t>(kSide));
  world.CountOnly();
  world.Definition(kStone);
  for (auto _ : state) {
    state.PauseTiming();
    Fill_Pool();
    world.Clear();
    state.ResumeTiming();
    FixItems();
  }
}
BENCHMARK(BM_FixItems100000With1000Misplaced)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
