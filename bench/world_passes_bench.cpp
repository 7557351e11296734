// The world tick's simulation passes at MAPSIZE 2000 with SIMRULES on: each
// pass alone, an ordinary tick (the water and the rain), the tick in which
// every one of them falls due (World_Tick 0), and, for scale, one plain read
// of the grids the passes walk. A quarter of the map is wet, the air of every
// tenth sector is raining.
//
// The ticks run as the server's 4-second timer runs them: the world busy and
// the tick open to hand-backs (Tick_Hand_Back_Scope), so that between its
// passes, and at the points inside the long ones, the tick hands the event
// loop back once it has held it for its slice (2 ms). Beside a tick's whole
// time (Time), hold_ms is the longest the tick kept the loop between two
// hand-backs (Tick_Longest_Hold), the mean over the runs; worst_hold_ms is
// the longest of all runs, hand_backs the hand-backs a tick made. The hold is
// what a player waits at worst for an answer while the tick runs. The loop
// has nothing else to run here, so a hand-back costs only its own look.
//
// The target: the heaviest tick (all_due) under 50 ms, so that players do
// not feel it; with the hand-backs, its holds under 50 ms. The passes hand
// their draw-free work (the column copies, the tile sweeps, the pending
// tiles) and the walks whose draws' places are known beforehand (ground
// water, the air's evaporation, the surface water where no tile update near
// its wet cells can draw) to a few threads; the run below shows how many (the
// threads besides the loop's own).
//
// --ground-water-bands=N walks the ground water in N bands of rows (at
// most one per thread) whatever the machine's load; 1 walks it in one.
// --water-bands=N and --grass-bands=N do the same for the surface water's
// walk and the grass's.
//
// --created runs every case on the world the game's own generator makes at
// that size (hills, seas, streams and their sim layers) in place of the laid
// one. --first-ticks runs nothing timed by the library: it prints an ordinary
// tick's time and longest hold, then each pass's time in the first eight
// all-due ticks on the world as it starts, with each tick's whole time and
// longest hold ("held").
//
// With --checksum the benchmark runs nothing timed: it plays a fixed run of
// ticks (open to hand-backs, as every tick here) on the same world (with
// tunnels, ore and chosen surfaces added, a cold spell halfway) from a fixed
// seed and prints a checksum of every grid the passes write and the number
// of draws taken. A change made for speed, or a hand-back, must leave both
// as they were. --checksum-uncounted leaves the draws to the
// game's own generator and prints the checksum alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "base/numbers.h"
#include "console/log_box.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/item_pool.h"
#include "monsters/monster_defs.h"
#include "platform/data_folder.h"
#include "platform/random.h"
#include "platform/split_work.h"
#include "testkit/bench_support.h"
#include "testkit/temp_folder.h"
#include "world/grid_columns.h"
#include "world/terrain/grass.h"
#include "world/terrain/terrain_generator.h"
#include "world/terrain/world_create.h"
#include "world/tick_hand_back.h"
#include "world/water/surface_water.h"
#include "world/weather/ground_water.h"
#include "world/world_maps.h"
#include "world/world_passes.h"
#include "world/world_state.h"
#include "world/world_tick.h"

namespace {

const int kSide = Bench_Size(2000, 200);  // a smoke run: MAPSIZE 200
bool g_created = false;  // --created: the world the game's own generator makes, in place of the laid one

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
  modMonster_Reset_Load_Globals();  // the compass ring the wind turns on, as start-up sets it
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
  if (g_created) {
    for (const char* name : {"waterside.ini", "underside.ini"}) {
      std::filesystem::copy_file(std::filesystem::path(TM_SOURCE_DIR) / "content" / name,
                                 std::filesystem::path(platform::DataFolder()) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    Set_Creation_Seed(1001);
    modWorld_Create_World(0);
  }
  // What the passes keep from tick to tick made ready, as the server does
  // after its world is loaded: their first touch of fresh memory is start-up's cost.
  modWorld_Prepare_Passes();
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

// One tick as the 4-second timer runs it (the timer has set World_Busy):
// open to hand-backs. Its longest hold is Tick_Longest_Hold once it is over.
int g_hand_backs = 0;

void Run_Tick() {
  const Tick_Hand_Back_Scope handing_back;
  modWorld_Process_World();
}

double Ms(std::chrono::microseconds held) { return static_cast<double>(held.count()) / 1000.0; }

// Runs the tick that set_up prepares, once an iteration, with the holds as counters.
template <class SetUp>
void Run_Ticks(benchmark::State& state, SetUp set_up) {
  Prepare();
  modWorld_Init_Tick();
  Set_Tick_Hand_Back_Watcher([] { ++g_hand_backs; });
  World_Busy = -1;
  double held = 0;
  double worst = 0;
  int handBacks = 0;
  std::int64_t i = 0;
  for (auto _ : state) {
    set_up(i++);
    g_hand_backs = 0;
    Run_Tick();
    handBacks += g_hand_backs;
    held += Ms(Tick_Longest_Hold());
    worst = std::max(worst, Ms(Tick_Longest_Hold()));
  }
  World_Busy = 0;
  Set_Tick_Hand_Back_Watcher(nullptr);
  state.counters["hold_ms"] = benchmark::Counter(held, benchmark::Counter::kAvgIterations);
  state.counters["worst_hold_ms"] = worst;
  state.counters["hand_backs"] = benchmark::Counter(handBacks, benchmark::Counter::kAvgIterations);
}

// An ordinary tick, as most are: the water (both phases in turn) and the rain.
void BM_OrdinaryTick(benchmark::State& state) {
  Run_Ticks(state, [](std::int64_t i) { World_Tick = static_cast<std::int32_t>(i % 2); });
}

// The tick that brings World_Tick round to 0: every periodic pass falls due in it.
void BM_AllDue(benchmark::State& state) {
  Run_Ticks(state, [](std::int64_t) {
    World_Tick = 43199;  // the tick steps the counter first
    WorldState.WindCountdown = 1;
  });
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

// The checksum run.

class Counting_Random final : public platform::RandomSource {
 public:
  explicit Counting_Random(platform::RandomSource& inner) : inner_(inner) {}
  double Next() override {
    ++draws;
    return inner_.Next();
  }
  void Seed(std::uint64_t seed) override { inner_.Seed(seed); }
  std::uint64_t draws = 0;

 private:
  platform::RandomSource& inner_;
};

// FNV-1a over the bytes of a layer.
template <class T>
std::uint64_t Hash(std::span<const T> cells) {
  std::uint64_t h = 14695981039346656037ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(cells.data());
  for (std::size_t i = 0; i < cells.size_bytes(); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

// Underground content and chosen surfaces the plain bench world lacks, so that the run reaches them.
void Add_Underground() {
  for (int x = 1; x < kSide; ++x) {
    for (int y = 1; y < kSide; ++y) {
      if ((x % 37 < 3) || (y % 53 < 2)) Grass_Map(x, y, 1) = static_cast<std::uint8_t>(1 + (x + y) % 3);
      if ((x * 31 + y * 17) % 23 == 0) Mining_Map(x, y) = MiningCell{1, static_cast<std::uint8_t>((x + y) % 4)};
      if ((x + 3 * y) % 211 == 0) Grass_Map(x, y, 0) = static_cast<std::uint8_t>(100 + (x % 50));
      if ((x * 7 + y) % 401 == 0) Grass_Map(x, y, 1) = static_cast<std::uint8_t>(100 + (y % 40));
    }
  }
}

// counted: the draws go through a counting source; otherwise straight to the game's generator.
int Checksum_Run(bool counted) {
  Prepare();
  Add_Underground();
  Counting_Random counter(platform::Random());
  if (counted) platform::SetRandomSource(&counter);
  platform::Random().Seed(20261213);
  modWorld_Init_Tick();
  World_Busy = -1;
  for (int round = 0; round < 2; ++round) {
    if (round == 1) WorldState.Temp = WorldState.DayTemp = 20;  // the cold branches of the grass and its tiles
    World_Tick = 43199;                                         // every pass falls due in the first tick of the round
    WorldState.WindCountdown = 1;                               // and the wind carries the air in it
    for (int t = 0; t <= 60; ++t) Run_Tick();
  }
  World_Busy = 0;
  platform::SetRandomSource(nullptr);
  const std::uint64_t grids[] = {Hash(std::as_const(Elevation_Map).Cells()),
                                 Hash(std::as_const(SurfaceWater).Cells()),
                                 Hash(std::as_const(GroundWater_Map).Cells()),
                                 Hash(std::as_const(Grass_Map).Cells()),
                                 Hash(std::as_const(Mining_Map).Cells()),
                                 Hash(std::as_const(Background_Map).Cells()),
                                 Hash(std::as_const(Background_Map_Pending).Cells()),
                                 Hash(std::as_const(AirWater_Map).Cells()),
                                 Hash(std::as_const(AirRain_Map).Cells())};
  const char* names[] = {"elevation", "surface water", "ground water", "grass",   "mining",
                         "tiles",     "pending tiles", "air water",    "air rain"};
  std::uint64_t all = 14695981039346656037ull;
  for (std::size_t i = 0; i < std::size(grids); ++i) {
    std::printf("%-14s %016llx\n", names[i], static_cast<unsigned long long>(grids[i]));
    all = (all ^ grids[i]) * 1099511628211ull;
  }
  all = (all ^ static_cast<std::uint64_t>(WorldState.WindDirection)) * 1099511628211ull;
  all = (all ^ static_cast<std::uint64_t>(WorldState.WindCountdown)) * 1099511628211ull;
  std::printf("wind           %d (countdown %d)\n", WorldState.WindDirection, WorldState.WindCountdown);
  if (counted) std::printf("draws          %llu\n", static_cast<unsigned long long>(counter.draws));
  std::printf("checksum       %016llx\n", static_cast<unsigned long long>(all));
  return 0;
}

// --first-ticks: the first eight ticks in which every pass falls due, on the
// world as laid (or created), each pass timed. One ordinary tick runs first,
// as thousands do before such a tick in a server.
WorldTickPasses g_real;
double g_spent[10];

template <int I, class... Args>
void Timed(void (*pass)(Args...), Args... args) {
  const auto start = std::chrono::steady_clock::now();
  pass(args...);
  g_spent[I] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int First_Ticks() {
  Prepare();
  modWorld_Init_Tick();
  g_real = DefaultWorldTickPasses();
  WorldTickPasses timed;
  timed.Water = [](std::int16_t phase) { Timed<0>(g_real.Water, phase); };
  timed.Rain = [] { Timed<1>(g_real.Rain); };
  timed.Air = [] { Timed<2>(g_real.Air); };
  timed.Wind = [] { Timed<3>(g_real.Wind); };
  timed.GroundWater = [](std::int16_t phase) { Timed<4>(g_real.GroundWater, phase); };
  timed.Grass = [] { Timed<5>(g_real.Grass); };
  timed.Items = [] { Timed<6>(g_real.Items); };
  timed.War = [] { Timed<7>(g_real.War); };
  timed.UnderGround = [] { Timed<8>(g_real.UnderGround); };
  timed.FishArea = [] { Timed<9>(g_real.FishArea); };
  SetWorldTickPasses(timed);
  World_Busy = -1;
  const auto timed_tick = [] {
    std::fill(std::begin(g_spent), std::end(g_spent), 0.0);
    const auto start = std::chrono::steady_clock::now();
    Run_Tick();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  World_Tick = 0;
  const double ordinary = timed_tick();  // the water and the rain
  std::printf("ordinary:  %6.1f ms  held %5.1f   water %5.1f  rain %5.2f\n", ordinary, Ms(Tick_Longest_Hold()),
              g_spent[0], g_spent[1]);
  for (int round = 0; round < 8; ++round) {
    World_Tick = 43199;
    WorldState.WindCountdown = 1;
    const double all = timed_tick();
    std::printf(
        "all due %d: %6.1f ms  held %5.1f   water %5.1f  rain %5.2f  air %5.2f  wind %4.2f  ground water %5.1f  "
        "grass %5.1f  underground %5.1f  items, war, fish %4.2f\n",
        round, all, Ms(Tick_Longest_Hold()), g_spent[0], g_spent[1], g_spent[2], g_spent[3], g_spent[4], g_spent[5],
        g_spent[8], g_spent[6] + g_spent[7] + g_spent[9]);
  }
  World_Busy = 0;
  modWorld_Init_Tick();
  return 0;
}

BENCHMARK(BM_Water)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AirAndWind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroundWater)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnderGround)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdinaryTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllDue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--created") == 0) {
      g_created = true;
    } else if (std::strncmp(argv[i], "--ground-water-bands=", 21) == 0) {
      GroundWaterBands = std::atoi(argv[i] + 21);
    } else if (std::strncmp(argv[i], "--water-bands=", 14) == 0) {
      WaterBands = std::atoi(argv[i] + 14);
    } else if (std::strncmp(argv[i], "--grass-bands=", 14) == 0) {
      GrassBands = std::atoi(argv[i] + 14);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--checksum") == 0) return Checksum_Run(true);
    if (std::strcmp(argv[i], "--checksum-uncounted") == 0) return Checksum_Run(false);
    if (std::strcmp(argv[i], "--first-ticks") == 0) return First_Ticks();
  }
  benchmark::AddCustomContext("split helpers", std::to_string(platform::Split_Helpers()));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
