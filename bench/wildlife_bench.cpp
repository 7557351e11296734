// One monster pass over 2,000 wild animals on a 1000-cell world, all of them
// awake and hungry: a third graze the grass around them, a third hunt the meat
// lying within their sight and a third eat neither and roam in growing
// squares around home. Messages go to a counting tap.
#include <benchmark/benchmark.h>

#include "core/settings/settings.h"
#include "core/time/events.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_loop.h"
#include "monsters/monster_record.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "testkit/bench_support.h"
#include "testkit/fake_clock.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kGrazer = 3, kHunter = 4, kRoamer = 5;
constexpr std::int16_t kMeat = 60;

// A smoke run puts out 99 animals.
const int kAnimals = Bench_Size(2000, 99);

void BM_MonsterPass2000Animals(benchmark::State& state) {
  SmallWorld world(1000);
  FakeClock clock;
  platform::Random().Seed(7);
  world.CountOnly();
  Settings_Apply_Defaults(Settings);
  Settings.MAPSIZE = 1000;
  Settings.OptimizedMonsterMovesOn = 0;  // every animal takes its turn
  modEvent_Init();
  for (std::int16_t kind : {kGrazer, kHunter, kRoamer}) {
    MonsterDef& d = world.MonsterKind(kind);
    d.Active = -1;
    d.Sim = 1;
    d.SightRange = 4;
    d.EatGrass = kind == kGrazer ? -1 : 0;
    d.EatMeat = kind == kHunter ? -1 : 0;
  }
  world.Definition(kMeat).Meat = 30000;  // never eaten up while measured
  for (int x = 1; x < 1000; ++x)
    for (int y = 1; y < 1000; ++y) Grass_Map.at(x, y, 0) = 9;
  modMonster_Init_Monsters();
  Monsters.Redim(kAnimals, false);
  Player.Redim(kAnimals + 100, true);
  for (int m = 1; m <= kAnimals; ++m) {
    const std::int16_t kind = static_cast<std::int16_t>(kGrazer + (m - 1) % 3);
    const auto slot = static_cast<std::int16_t>(99 + m);
    const int x = 10 + (m - 1) % 50 * 19, y = 10 + (m - 1) / 50 * 24;
    PlayerRecord& p = world.Monster(slot, kind, x, y);
    p.InWorld = -1;
    p.MonsterIndex = static_cast<std::int16_t>(m);
    p.Food = 10;
    p.Life = p.MaxLife = 50;
    MonsterRecord& r = Monsters.at(m);
    r.Active = -1;
    r.MonsterNo = kind;
    r.PlayerIndex = slot;
    r.HomeX = static_cast<std::int16_t>(x);
    r.HomeY = static_cast<std::int16_t>(y);
    r.AnimalState = 1;  // hungry
    if (kind == kHunter) world.Item(kMeat, x + 3, y + 2);
  }
  for (auto _ : state) {
    clock.Advance(1);
    // Kept hungry, so every pass measures eating, hunting and roaming.
    for (int m = 1; m <= kAnimals; ++m) PlayerAt(Monsters.at(m).PlayerIndex).Food = 10;
    modMonster_Process();
  }
  Monsters.Redim(0, false);
}
BENCHMARK(BM_MonsterPass2000Animals)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
