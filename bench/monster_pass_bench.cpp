// One monster pass over 2,000 live hostile monsters on a 1000-cell world:
// 50 characters stand among them, so the monsters near them wake, hunt and
// attack while the rest are skipped as idle. Messages go to a counting tap.
#include <benchmark/benchmark.h>

#include "core/settings/settings.h"
#include "core/time/events.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_loop.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "testkit/bench_support.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kWolf = 3;

// A smoke run puts out 100 wolves.
const int kWolves = Bench_Size(2000, 100);

void BM_MonsterPass2000Monsters(benchmark::State& state) {
  SmallWorld world(1000);
  FakeClock clock;
  ScriptedRandom draws{0.5};
  world.CountOnly();
  Settings_Apply_Defaults(Settings);
  Settings.MAPSIZE = 1000;
  modEvent_Init();
  MonsterDef& wolf = world.MonsterKind(kWolf);
  wolf.Active = -1;
  wolf.SightRange = 6;
  wolf.Roam = 5;
  wolf.RoamChance = 20;
  modMonster_Init_Monsters();
  Monsters.Redim(kWolves, false);
  Player.Redim(kWolves + 100, true);
  for (std::int16_t c = 1; c <= 50; ++c) world.Character(c, c, 20 + (c - 1) % 10 * 95, 20 + (c - 1) / 10 * 190);
  for (int m = 1; m <= kWolves; ++m) {
    const auto slot = static_cast<std::int16_t>(99 + m);
    const int x = 10 + (m - 1) % 50 * 19, y = 10 + (m - 1) / 50 * 24;
    PlayerRecord& p = world.Monster(slot, kWolf, x, y);
    p.InWorld = -1;
    p.MonsterIndex = static_cast<std::int16_t>(m);
    p.Stamina = 50;
    MonsterRecord& r = Monsters.at(m);
    r.Active = -1;
    r.MonsterNo = kWolf;
    r.PlayerIndex = slot;
    r.HomeX = static_cast<std::int16_t>(x);
    r.HomeY = static_cast<std::int16_t>(y);
  }
  for (auto _ : state) {
    clock.Advance(1);
    modMonster_Process();
  }
  Monsters.Redim(0, false);
}
BENCHMARK(BM_MonsterPass2000Monsters)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
