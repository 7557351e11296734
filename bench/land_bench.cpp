// The land passes on a map of 2,000 cells (10,000 parcels, every one owned):
// the clean pass that runs at every character deletion, freeing the 1,000
// parcels of 200 deleted characters, and the land count of one character
// whose account shares its land with others, which every claim and gift runs.
// Target: each under 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "guilds/land_lists.h"
#include "guilds/land_parcels.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "testkit/bench_support.h"
#include "testkit/small_world.h"

namespace {

constexpr int kCharacters = 2000;   // five parcels each
constexpr int kDeletedFrom = 1801;  // the last 200 characters are deleted

void Fill() {
  Settings_Apply_Defaults(Settings);
  PlayerDirectory.Redim(kCharacters, false);
  for (int uuid = 1; uuid <= kCharacters; ++uuid) {
    DirectoryEntry& e = PlayerDirectory.at(uuid);
    e.InUse = -1;
    e.Name.Assign("Owner" + std::to_string(uuid));
    e.ClientName.Assign("ACCT" + std::to_string(uuid % 500));
    e.Deleted = uuid >= kDeletedFrom ? -1 : 0;
  }
  int k = 0;
  for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel.OwnerUUID = k++ / 5 + 1;
  PlayerRecord& p = PlayerAt(1);
  p.InUse = -1;
  p.UUID = 1;
  p.ClientName.Assign("ACCT1");
}

void BM_LandCleanPass(benchmark::State& state) {
  SmallWorld world(2000);
  world.CountOnly();
  Fill();
  const std::vector<LandParcel> kept(Land_Owner_Map.Cells().begin(), Land_Owner_Map.Cells().end());
  std::int64_t freed = 0;
  // Only the pass is timed; putting the land back between passes is not.
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    modMisc_Land_List(30000, true);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    for (const LandParcel& parcel : Land_Owner_Map.Cells()) freed += parcel.OwnerUUID == 0;
    std::copy(kept.begin(), kept.end(), Land_Owner_Map.Cells().begin());
    world.Clear();
  }
  if (freed != state.iterations() * 1000) state.SkipWithError("the pass did not free the deleted characters' land");
  state.counters["parcels"] = static_cast<double>(kept.size());
}
BENCHMARK(BM_LandCleanPass)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(Bench_Min_Time(1.0));

void BM_LandTotal(benchmark::State& state) {
  SmallWorld world(2000);
  Fill();
  std::int16_t total = 0;
  for (auto _ : state) benchmark::DoNotOptimize(total = modMisc_Land_Total(1, 1));
  // UUIDs 1, 501, 1001, 1501 share the account ACCT1, five parcels each.
  if (total != 20) state.SkipWithError("the count is wrong");
}
BENCHMARK(BM_LandTotal)->Unit(benchmark::kMillisecond)->MinTime(Bench_Min_Time(1.0));

}  // namespace

BENCHMARK_MAIN();
