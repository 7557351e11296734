// The two 4-second passes of the world: one upkeep pass over 100 characters
// (hurt, tired and drained, so every regeneration step works) and 100
// monsters, and one world tick with the passes it calls today. Messages go to
// a counting tap instead of sockets, so the figures are the passes' own cost.
#include <benchmark/benchmark.h>

#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "platform/console_model.h"
#include "players/player_record.h"
#include "players/player_upkeep.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_state.h"
#include "world/world_tick.h"

namespace {

void Populate(SmallWorld& world) {
  Settings_Apply_Defaults(Settings);
  Settings.MAPSIZE = 200;
  for (std::int16_t slot = 1; slot <= 100; ++slot) {
    PlayerRecord& p = world.Character(slot, slot, 10 + slot % 90, 10 + slot / 90 * 20, 0, "Walker");
    p.InWorld = -1;
    p.Food = 30000;
    p.MaxLife = p.MaxStamina = p.MaxMana = 30000;
    p.Life = p.Stamina = p.Mana = 100;
    p.LastMoveTime = p.LastActionTime = 1e9;  // never idle
  }
  for (std::int16_t slot = 101; slot <= 200; ++slot) {
    PlayerRecord& m = world.Monster(slot, 9, 10 + slot % 90, 60 + slot / 190 * 20);
    m.InWorld = -1;
  }
}

void BM_UpkeepPass100Characters(benchmark::State& state) {
  SmallWorld world(200);
  FakeClock clock;
  ScriptedRandom draws{0.5};
  world.CountOnly();
  Populate(world);
  modWorld_Init_State();
  modEvent_Init();
  modPlayer_Init_Upkeep();
  GetTime_Start();
  for (auto _ : state) {
    modPlayer_Process_Players();
    clock.Advance(4);
  }
  state.counters["messages/pass"] =
      benchmark::Counter(static_cast<double>(world.Count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UpkeepPass100Characters)->Unit(benchmark::kMicrosecond);

// The average tick over its periods; every 15th sends the on-line count to 100 connections.
void BM_WorldTick(benchmark::State& state) {
  SmallWorld world(200);
  FakeClock clock;
  world.CountOnly();
  Populate(world);
  platform::Console_Init();
  modWorld_Init_Tick();
  for (auto _ : state) modWorld_Process_World();
  state.counters["messages/tick"] =
      benchmark::Counter(static_cast<double>(world.Count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WorldTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
