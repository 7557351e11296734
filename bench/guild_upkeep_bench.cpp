// The calendar's guild passes over 1,000 live guilds of 500 members each: the
// monthly upkeep and the daily experience share-out. The members are offline
// (shares are computed and kept), the owners are not in the world, and every
// pass starts from a full bank and pool so each guild does its whole work.
#include <benchmark/benchmark.h>

#include "core/settings/settings.h"
#include "guilds/guild_records.h"
#include "guilds/guild_upkeep.h"
#include "testkit/bench_support.h"
#include "testkit/small_world.h"

namespace {

void Populate(int guilds) {
  Settings_Apply_Defaults(Settings);
  guild.Redim(guilds, false);
  for (int id = 1; id <= guilds; ++id) {
    GuildRecord& g = guild.at(id);
    g.InUse = -1;
    g.OwnerUUID = 1000000 + id;
    for (int s = 0; s <= 499; ++s) {
      g.Members[s] = id * 1000 + s;
      g.MemberRanks[s] = static_cast<std::int16_t>(s % 10);
    }
  }
}

void Refill(int guilds) {
  for (int id = 1; id <= guilds; ++id) {
    GuildRecord& g = guild.at(id);
    g.Bank = 1000000000;
    g.XpPool = 1000000;
  }
}

// Times one calendar pass over the populated guilds, refilled before each run.
void Time_Pass(benchmark::State& state, void (*pass)()) {
  SmallWorld world(200);
  world.CountOnly();
  const int guilds = Bench_Size(1000, 10);
  Populate(guilds);
  for (auto _ : state) {
    Refill(guilds);
    pass();
  }
  guild.Redim(0, false);
}

void BM_GuildUpkeep(benchmark::State& state) { Time_Pass(state, modGuild_Process); }
BENCHMARK(BM_GuildUpkeep)->Unit(benchmark::kMillisecond)->MinTime(Bench_Min_Time(1.0));

void BM_GuildXpShare(benchmark::State& state) { Time_Pass(state, modGuild_Process_XP); }
BENCHMARK(BM_GuildXpShare)->Unit(benchmark::kMillisecond)->MinTime(Bench_Min_Time(1.0));

}  // namespace

BENCHMARK_MAIN();
