// The area history at 100,000 entries: the cleaning pass of game days 15 and
// 30 (half the entries more than 30 days old, spread through the table), and
// one new entry written into a table whose every record is in use, so that
// each 50th entry grows it. Targets: the pass under 10 ms, an entry under
// 0.2 ms.
#include <benchmark/benchmark.h>

#include "core/settings/settings.h"
#include "moderation/history.h"
#include "testkit/bench_support.h"
#include "world/world_state.h"

namespace {

void Fill(int entries) {
  Settings_Apply_Defaults(Settings);
  Settings.LOGHISTORY = -1;
  WorldState = WorldStateRecord{};
  hlog.Reset();
  WorldState.Year = 3;
  WorldState.Month = 2;
  for (int i = 1; i <= entries; ++i) {
    // Every other entry dates from day 1, the rest from day 20 of the month.
    WorldState.Day = static_cast<std::int16_t>(i % 2 == 0 ? 1 : 20);
    modHistory_Log("Someone killed someone else", static_cast<std::int16_t>(i % 500),
                   static_cast<std::int16_t>(i / 500), 0);
  }
  WorldState.Month = 3;
  WorldState.Day = 15;
}

void BM_HistoryClean(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  Fill(entries);
  std::vector<HistoryEntry> kept;
  for (int i = 1; i <= hlog.Upper(); ++i) kept.push_back(hlog.at(i));
  std::int64_t freed = 0;
  for (auto _ : state) {
    modHistory_Clean();
    state.PauseTiming();
    for (int i = 1; i <= hlog.Upper(); ++i) {
      if (!hlog.InUse(i) && kept[static_cast<std::size_t>(i - 1)].InUse != 0) {
        hlog.at(i) = kept[static_cast<std::size_t>(i - 1)];
        ++freed;
      }
    }
    state.ResumeTiming();
  }
  if (freed != state.iterations() * (entries / 2)) state.SkipWithError("the pass did not free the old half");
  state.counters["entries"] = entries;
}
BENCHMARK(BM_HistoryClean)->Arg(Bench_Size(100000, 200))->Unit(benchmark::kMillisecond)->MinTime(Bench_Min_Time(1.0));

void BM_HistoryLogIntoFullTable(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  Fill(entries);
  // The first entry after start-up searches the whole table once.
  modHistory_Log("warm", 1, 1, 0);
  for (auto _ : state) modHistory_Log("Hero set fire ", 10, 10, 0);
  if (!hlog.InUse(hlog.Upper() - 25)) state.SkipWithError("the entries were not stored");
  state.counters["table"] = hlog.Upper();
}
BENCHMARK(BM_HistoryLogIntoFullTable)->Arg(Bench_Size(100000, 200))->Unit(benchmark::kMicrosecond)->MinTime(Bench_Min_Time(1.0));

}  // namespace

BENCHMARK_MAIN();
