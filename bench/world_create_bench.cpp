// World creation with the terrain generator at MAPSIZE 500 and 2000: the
// whole of modWorld_Create_World (reset, tile tables, generator, sector
// averages, mining map) and the share of each stage of the generator.
//
// Counters: total_s (the creation), then per generator stage its seconds
// (hills_s, ridges_s, island_s, seas_s, sim_s, surface_s, tiles_s) and the
// mining map's (mining_s, the creation's rest after the generator, most of it
// the mining map). The share of a stage is its seconds over total_s. Four ores
// are defined so that the mining map lays veins as a real world's does.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

#include "base/numbers.h"
#include "console/log_box.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "platform/data_folder.h"
#include "shell/core_hooks.h"
#include "testkit/bench_support.h"
#include "testkit/temp_folder.h"
#include "world/terrain/terrain_generator.h"
#include "world/terrain/world_create.h"
#include "world/world_maps.h"

namespace {

TempFolder& Folder() {
  static TempFolder folder;
  return folder;
}

void Prepare(int side) {
  static bool once = false;
  if (!once) {
    once = true;
    platform::SetDataFolder(Folder().Path());
    // As start-up does: the log's lines reach the log box, where the checks below read them.
    Install_Core_Hooks();
    Log_Init();
    txtMessage_SetEcho(false);
    for (const char* name : {"waterside.ini", "underside.ini"}) {
      std::filesystem::copy_file(std::filesystem::path(TM_SOURCE_DIR) / "content" / name, Folder().File(name));
    }
  }
  Settings_Init();
  Settings_Apply_Defaults(Settings);
  Settings.MAPSIZE = static_cast<std::int16_t>(side);
  // The newcomers' island is the same 190 cells square on any map, seconds
  // of work under the sanitizers: a smoke run leaves it out.
  if (Bench_Smoke()) Settings.DISABLENEWBIEISLAND = -1;
  Settings.Sector_Count.X = Settings.Sector_Count.Y = CInt16(side / 20.0 - 1);
  modWorld_Redim_Maps();
  modItem_Create_Pool();
  struct Ore {
    const char* name;
    std::int16_t rarity;
  } ores[] = {{"Stone", 80}, {"Copper Ore", 10}, {"Iron Ore", 7}, {"Gold Ore", 3}};
  ItemDefs.Redim(20, false);
  OreItems.clear();
  OreRarityTotal = 0;
  for (std::size_t i = 0; i < std::size(ores); ++i) {
    ItemDef& d = ItemDefs(static_cast<int>(10 + i));
    d.Defined = -1;
    d.Name.Assign(ores[i].name);
    d.Rarity = ores[i].rarity;
    OreItems.push_back(static_cast<std::int16_t>(10 + i));
    OreRarityTotal += ores[i].rarity;
  }
  CommonOreIndex = 0;
}

void BM_WorldCreate(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Prepare(side);
  std::array<double, 7> stages{};
  double total = 0;
  std::int32_t seed = 1000;
  for (auto _ : state) {
    txtMessage_Clear();
    Set_Creation_Seed(++seed);
    const auto start = std::chrono::steady_clock::now();
    modWorld_Create_World(0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
    for (std::size_t i = 0; i < stages.size(); ++i) stages[i] += Make_Map_5_Stage_Seconds()[i];
  }
  if (txtMessage_Text().find("Mining Map Created") == std::string::npos) state.SkipWithError("no mining map");
  if (txtMessage_Text().find("Error") != std::string::npos) state.SkipWithError("the creation logged an error");
  const double n = static_cast<double>(state.iterations());
  const char* names[] = {"hills_s", "ridges_s", "island_s", "seas_s", "sim_s", "surface_s", "tiles_s"};
  double generator = 0;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    state.counters[names[i]] = stages[i] / n;
    generator += stages[i];
  }
  state.counters["total_s"] = total / n;
  state.counters["mining_s"] = (total - generator) / n;
}

// A smoke run makes one small world: the generator and the mining map run, in
// a few seconds even under the sanitizers.
void Sides(benchmark::internal::Benchmark* b) {
  if (Bench_Smoke()) {
    b->Arg(240);
    return;
  }
  b->Arg(500)->Arg(2000);
}

BENCHMARK(BM_WorldCreate)->Apply(Sides)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(Bench_Iterations(3));

}  // namespace

BENCHMARK_MAIN();
