// How long a world save keeps the event loop from everything else, on a world
// as the real save meets it: the demo content at MAPSIZE 2000 through the
// server's own start-up (settings, item, monster and spell tables, the world
// made by the start-up's load), then lived in: map items of the demo's kinds
// strewn over the land, chests and bags holding goods, item and monster spawn
// points, and 100 characters online with full packs of real items. The save
// is the real one, the item repair pass (items and containers) included.
//
// The save starts on the loop as the console's "save" or the hourly timer
// starts it, and a 1 ms timer on the same loop notes the longest gap between
// two of its ticks while the save runs. Reported per save: stall_ms (that
// longest gap, what a player feels as a frozen server) next to the save's
// whole time (the iteration time). The target for the whole server is no
// answer held 50 ms or more and a p99 under 5 ms (play_bench measures those
// over the network); a save should hold the loop well under that. foreground:
// the save written on the loop from start to end, as the stop's save is;
// background: the stores copied in memory on the loop and written by a worker,
// as the console's and the hourly saves are. first_stall_ms is the stall of
// the first save of the run (for background, the first one after background
// saves were turned on, as at the server's start), later_stall_ms the longest
// of the saves after it: a first save that pays for memory the later ones
// reuse shows as the gap between the two. The same for the save's own call on
// the loop (first_call_ms, later_call_ms), its CPU time on the loop's thread
// (first_call_cpu_ms, later_call_cpu_ms: the least disturbed by other work on
// a shared machine) and the page faults that thread took in it
// (first_faults, later_faults: memory touched fresh); first_fresh_mb is the
// memory the first save took fresh for its copies and images, 0 when the
// buffers were made ready beforehand. A smoke run uses a MAPSIZE 200 world
// with fewer of everything.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/log_box.h"
#include "core/log/log.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/map/map_items.h"
#include "monsters/monster_spawns.h"
#include "platform/console_input.h"
#include "platform/data_folder.h"
#include "platform/event_loop.h"
#include "players/player_record.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "shell/server_timers.h"
#include "shell/startup.h"
#include "testkit/bench_support.h"
#include "testkit/server_process.h"
#include "testkit/temp_folder.h"
#include "world/stores/world_save.h"
#include "world/terrain/world_create.h"
#include "world/world_maps.h"

namespace {

const int kSide = Bench_Size(2000, 200);
const int kCharacters = Bench_Size(100, 5);
const int kMapItems = Bench_Size(20000, 500);
const int kContainers = Bench_Size(1000, 20);
const int kItemsPerContainer = 10;
const int kItemSpawns = Bench_Size(300, 10);
const int kMonsterSpawns = Bench_Size(200, 10);

// Demo item kinds (content/item.ini) by what they are.
constexpr std::int16_t kLooseKinds[] = {1, 2, 3, 4, 6, 8, 9, 12, 13, 14, 16, 30, 31, 32, 36, 38, 39, 40, 41, 43};
constexpr std::int16_t kGoods[] = {1, 2, 6, 14, 15, 16, 17, 30, 31, 33, 34, 41, 42, 46, 47};
constexpr std::int16_t kContainerKinds[] = {18, 19};  // Wooden Chest, Leather Bag
constexpr std::int16_t kPackKinds[] = {1, 3, 4, 5, 6, 9, 10, 14, 15, 16, 28, 36, 37, 46, 47, 49};

// The page faults the calling thread has taken: a save's copies into memory
// never touched before fault page by page.
long Thread_Faults() {
  rusage usage{};
  ::getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

double Thread_Cpu_Ms() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

TempFolder& Folder() {
  static TempFolder folder;
  return folder;
}

void Set_Map_Size(const std::string& ini, int side) {
  std::ifstream in(ini, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string s = text.str();
  const std::size_t at = s.find("\nMAPSIZE=");
  const std::size_t end = s.find('\n', at + 1);
  s.replace(at + 1, end - at - 1, "MAPSIZE=" + std::to_string(side));
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << s;
}

// A whole item of the kind, as the game makes them: full quality, a weapon's durability.
ItemRecord Item_Of(std::int16_t kind, std::int32_t quantity) {
  ItemRecord item;
  item.ItemID = kind;
  item.Quantity = quantity;
  item.Quality = 100;
  item.Durability = ItemDefs.at(kind).WeaponDurability;
  return item;
}

// A free cell of level 0; items keep off the map's edge.
bool Free_Cell(std::mt19937& random, int& x, int& y) {
  for (int tries = 0; tries < 100; ++tries) {
    x = 1 + static_cast<int>(random() % static_cast<unsigned>(kSide - 2));
    y = 1 + static_cast<int>(random() % static_cast<unsigned>(kSide - 2));
    if (MapItems.at(x, y, 0) == 0) return true;
  }
  return false;
}

// A pool item lying on a free cell; its index, or 0.
std::int32_t Lay(std::mt19937& random, std::int16_t kind, std::int32_t quantity) {
  int x = 0;
  int y = 0;
  if (!Free_Cell(random, x, y)) return 0;
  const std::int32_t index = modItem_Create_Item(kind, 1);
  if (index == 0) return 0;
  ItemRecord& item = Items.at(index);
  const std::int32_t container = item.ContainerIndex;
  item = Item_Of(kind, quantity);
  item.ContainerIndex = container;
  item.Xpos = static_cast<std::int16_t>(x);
  item.Ypos = static_cast<std::int16_t>(y);
  item.Zpos = 0;
  MapItems.at(x, y, 0) = index;
  return index;
}

template <std::size_t N>
std::int16_t Pick(std::mt19937& random, const std::int16_t (&kinds)[N]) {
  return kinds[random() % N];
}

void MakeWorld() {
  static bool made = false;
  if (made) return;
  made = true;
  namespace fs = std::filesystem;
  fs::copy(fs::path(TM_SOURCE_DIR) / "content", Folder().Path(), fs::copy_options::recursive);
  Set_Map_Size(Folder().File("world.ini"), kSide);
  platform::SetDataFolder(Folder().Path());
  Log_Init();
  txtMessage_SetEcho(false);
  platform::SetAssumeYes(true);
  Set_Creation_Seed(2000);
  StartupOptions options;
  options.BindAddress = "127.0.0.1";
  options.Port = ServerProcess::FreePort();
  if (!Form_Load(options)) {
    std::fprintf(stderr, "save_stall_bench: the server's start-up failed\n");
    std::exit(1);
  }
  // Only the save runs on the loop: the game's timers (world passes, monsters)
  // are timed by their own benchmarks.
  Server_Timers_Stop();

  std::mt19937 random(2000);
  for (int i = 0; i < kMapItems; ++i) {
    const std::int16_t kind = Pick(random, kLooseKinds);
    Lay(random, kind, ItemDefs.at(kind).Class == ItemClassWeapon ? 1 : 1 + static_cast<std::int32_t>(random() % 20));
  }
  for (int i = 0; i < kContainers; ++i) {
    const std::int32_t box = Lay(random, Pick(random, kContainerKinds), 1);
    if (box == 0) continue;
    std::int32_t container = Items.at(box).ContainerIndex;
    if (container == 0) {
      container = modItem_Get_New_Container();
      Items.at(box).ContainerIndex = container;
    }
    for (int s = 0; s < kItemsPerContainer; ++s) {
      modItem_Add_To_Container(container, Item_Of(Pick(random, kGoods), 1 + static_cast<std::int32_t>(random() % 50)));
    }
  }
  for (int i = 0; i < kItemSpawns; ++i) {
    int x = 0;
    int y = 0;
    if (!Free_Cell(random, x, y)) continue;
    modItem_Add_Item_Spawn(Pick(random, kGoods), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0, 50, 0,
                           0, 0, 0, 0, "", 0, false, 1 + static_cast<std::int32_t>(random() % 5), true);
  }
  MonsterSpawns.Redim(kMonsterSpawns, true);
  for (int i = 1; i <= kMonsterSpawns; ++i) {
    MonsterSpawnRecord& spawn = MonsterSpawns.at(i);
    spawn.Active = -1;
    spawn.MonsterNo = static_cast<std::int16_t>(1 + random() % 5);
    spawn.Xpos = static_cast<std::int16_t>(1 + random() % static_cast<unsigned>(kSide - 2));
    spawn.Ypos = static_cast<std::int16_t>(1 + random() % static_cast<unsigned>(kSide - 2));
    spawn.SpawnTime = 60;
  }

  // The characters, in player.dat and online, each with a full pack.
  if (Player.Upper() < kCharacters + 1) modPlayer_Init_Slots(kCharacters + 10);
  {
    PlayerDat file;
    for (int i = 1; i <= kCharacters; ++i) {
      PlayerRecord p;
      p.InUse = -1;
      p.UUID = i;
      p.ClientName.Assign("account" + std::to_string(i));
      p.Name.Assign("Player" + std::to_string(i));
      p.Xpos = 100;
      p.Ypos = 100;
      for (ItemRecord& item : p.Inventory)
        item = Item_Of(Pick(random, kPackKinds), 1 + static_cast<std::int32_t>(random() % 10));
      file.Write(i, p);
    }
  }
  modPlayer_Init_UUID();
  for (int i = 1; i <= kCharacters; ++i) {
    PlayerRecord p;
    PlayerDat().Read(i, p);
    p.ConnectionIndex = static_cast<std::int16_t>(i);
    PlayerAt(i) = p;
  }
  modWorld_Save_World();
}

void BM_SaveStall(benchmark::State& state) {
  MakeWorld();
  const bool background = state.range(0) != 0;
  modWorld_Set_Background_Saves(background);
  asio::io_context& loop = platform::EventLoop();
  double worst = 0;
  double first = -1;
  double later = 0;
  double worstCall = 0;
  double firstCall = -1;
  double laterCall = 0;
  double worstCallCpu = 0;
  double firstCallCpu = -1;
  double laterCallCpu = 0;
  long firstFaults = -1;
  long laterFaults = 0;
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    bool saved = false;
    double longest = 0;
    Clock::time_point last = Clock::now();
    asio::steady_timer tick(loop);
    std::function<void()> arm = [&] {
      tick.expires_after(std::chrono::milliseconds(1));
      tick.async_wait([&](const std::error_code&) {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        if (!saved) arm();
      });
    };
    arm();
    const Clock::time_point start = Clock::now();
    // Started after a few ticks, as an event among the others.
    asio::steady_timer begin(loop);
    begin.expires_after(std::chrono::milliseconds(5));
    double call = 0;
    double callCpu = 0;
    long faults = 0;
    bool started = false;
    begin.async_wait([&](const std::error_code& error) {
      if (error) return;
      started = true;
      const long faults0 = Thread_Faults();
      const double cpu0 = Thread_Cpu_Ms();
      last = Clock::now();
      if (background) {
        modWorld_Save_World_In_Background();
      } else {
        modWorld_Save_World();
      }
      call = std::chrono::duration<double, std::milli>(Clock::now() - last).count();
      callCpu = Thread_Cpu_Ms() - cpu0;
      faults = Thread_Faults() - faults0;
    });
    // Until the save has begun and ended: on a loaded machine the loop may
    // get its core back only after the begin timer's time.
    platform::RunEventLoopUntil(
        [&] { return started && !modWorld_Save_Running() && Clock::now() - start > std::chrono::milliseconds(10); },
        std::chrono::seconds(120));
    saved = true;
    platform::RunEventLoopFor(std::chrono::milliseconds(5));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.counters["stall_ms"] = longest;
    state.counters["call_ms"] = call;  // the save's own call on the loop
    worst = std::max(worst, longest);
    worstCall = std::max(worstCall, call);
    worstCallCpu = std::max(worstCallCpu, callCpu);
    if (first < 0) {
      first = longest;
      firstCall = call;
      firstCallCpu = callCpu;
      firstFaults = faults;
      // Memory the first save had to take on the loop for its copies: what
      // made it stall, when its buffers were not made ready beforehand.
      if (background)
        state.counters["first_fresh_mb"] = static_cast<double>(modWorld_Last_Save_Fresh_Bytes()) / (1 << 20);
    } else {
      later = std::max(later, longest);
      laterCall = std::max(laterCall, call);
      laterCallCpu = std::max(laterCallCpu, callCpu);
      laterFaults = std::max(laterFaults, faults);
    }
  }
  state.counters["first_stall_ms"] = first;
  state.counters["later_stall_ms"] = later;
  state.counters["worst_stall_ms"] = worst;
  // The loop's hold by the save itself (its call), apart from whatever else
  // froze the loop while the files were written: on a machine whose disk
  // writes stall every process, stall_ms takes those in too.
  state.counters["first_call_ms"] = firstCall;
  state.counters["later_call_ms"] = laterCall;
  state.counters["worst_call_ms"] = worstCall;
  // The CPU time of that call on the loop's thread: on a machine shared with
  // other work, the part of the hold that is the save's own work.
  state.counters["worst_call_cpu_ms"] = worstCallCpu;
  state.counters["first_call_cpu_ms"] = firstCallCpu;
  state.counters["later_call_cpu_ms"] = laterCallCpu;
  // The page faults the loop's thread took in that call: the memory it
  // touched fresh (and the kernel's time for it, in the CPU time above).
  state.counters["first_faults"] = static_cast<double>(firstFaults);
  state.counters["later_faults"] = static_cast<double>(laterFaults);
}

}  // namespace

BENCHMARK(BM_SaveStall)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench_Iterations(5));

BENCHMARK_MAIN();
