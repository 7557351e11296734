// The world tick's simulation passes at MAPSIZE 2000 with SIMRULES on: each
// pass alone, the tick in which every one of them falls due (World_Tick 0),
// and, for scale, one plain read of the grids the passes walk. A quarter of
// the map is wet, the air of every tenth sector is raining.
//
// The target: the heaviest tick (all_due) under 200 ms, 5 % of the tick's
// 4-second period.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/numbers.h"
#include "console/log_box.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/item_pool.h"
#include "platform/data_folder.h"
#include "testkit/temp_folder.h"
#include "world/world_maps.h"
#include "world/world_passes.h"
#include "world/world_state.h"
#include "world/world_tick.h"

namespace {

constexpr int kSide = 2000;

void Prepare() {
  static TempFolder folder;
  static bool once = false;
  if (once) return;
  once = true;
  platform::SetDataFolder(folder.Path());
  Log_Init();
  txtMessage_SetEcho(false);
  Settings_Init();
  Settings_Apply_Defaults(Settings);
  Settings.MAPSIZE = kSide;
  Settings.SIMRULES = -1;
  Settings.Sector_Count.X = Settings.Sector_Count.Y = CInt16(kSide / 20.0 - 1);
  modWorld_Redim_Maps();
  modItem_Create_Pool();
  for (int x = 0; x <= kSide; ++x) {
    for (int y = 0; y <= kSide; ++y) {
      Elevation_Map(x, y) = static_cast<std::uint8_t>(95 + (x * 7 + y * 3) % 12);
      if ((x / 40 + y / 40) % 4 == 0) SurfaceWater(x, y) = static_cast<std::uint8_t>(3 + (x + y) % 9);
      GroundWater_Map(x, y) = static_cast<std::uint8_t>((x * y) % 30);
      Grass_Map(x, y, 0) = static_cast<std::uint8_t>((x + 2 * y) % 10);
    }
  }
  for (auto& a : Average_Elevation_Map.Cells()) a = 100;
  int k = 0;
  for (auto& r : AirRain_Map.Cells()) r = (k++ % 10 == 0) ? 1 : 0;
  for (auto& a : AirWater_Map.Cells()) a = 5000;
  WorldState.Temp = 60;
  WorldState.WindDirection = 6;
}

void BM_Water(benchmark::State& state) {
  Prepare();
  World_Busy = -1;
  std::int16_t phase = 0;
  for (auto _ : state) Process_Water(phase ^= 1);
  World_Busy = 0;
}

void BM_Rain(benchmark::State& state) {
  Prepare();
  for (auto _ : state) modWorld_Process_Rain();
}

void BM_AirAndWind(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    modWorld_Process_Air();
    WorldState.WindCountdown = 1;
    modWorld_Process_Wind();
  }
}

void BM_GroundWater(benchmark::State& state) {
  Prepare();
  std::int16_t phase = 0;
  for (auto _ : state) modWorld_Process_Ground_Water(phase ^= 1);
}

void BM_Grass(benchmark::State& state) {
  Prepare();
  World_Busy = -1;
  for (auto _ : state) modWorld_Process_Grass();
  World_Busy = 0;
}

void BM_UnderGround(benchmark::State& state) {
  Prepare();
  World_Busy = -1;
  modWorld_Process_UnderGround();  // the first touch of the underground tiles is the start-up's, not the tick's
  for (auto _ : state) modWorld_Process_UnderGround();
  World_Busy = 0;
}

// The tick that brings World_Tick round to 0: every periodic pass falls due in it.
void BM_AllDue(benchmark::State& state) {
  Prepare();
  modWorld_Init_Tick();
  World_Busy = -1;  // held by the tick's timer
  for (auto _ : state) {
    World_Tick = 43199;  // the tick steps the counter first
    WorldState.WindCountdown = 1;
    modWorld_Process_World();
  }
  World_Busy = 0;
}

// One plain read of the grids the passes walk, for scale.
void BM_PlainRead(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    long sum = 0;
    for (const auto v : std::as_const(SurfaceWater).Cells()) sum += v;
    for (const auto v : std::as_const(Elevation_Map).Cells()) sum += v;
    for (const auto v : std::as_const(GroundWater_Map).Cells()) sum += v;
    for (const auto v : std::as_const(Grass_Map).Cells()) sum += v;
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_Water)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AirAndWind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroundWater)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnderGround)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllDue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
