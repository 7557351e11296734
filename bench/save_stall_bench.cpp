// How long a world save keeps the event loop from everything else: a MAPSIZE
// 2000 world (every layer holding something) with 100 characters online, the
// save started on the loop as the console's "save" or the hourly timer starts
// it, and a 1 ms timer on the same loop noting the longest gap between two of
// its ticks while the save runs. Reported per save: stall_ms (that longest
// gap, what a player feels as a frozen server) next to the save's whole time
// (the iteration time). The target is a stall under 50 ms. foreground: the
// save written on the loop from start to end, as the stop's save is;
// background: the stores copied in memory on the loop and written by a worker,
// as the console's and the hourly saves are. first_stall_ms is the stall of
// the first save of the run (for background, the first one after background
// saves were turned on, as at the server's start), later_stall_ms the longest
// of the saves after it: a first save that pays for memory the later ones
// reuse shows as the gap between the two.
#include <benchmark/benchmark.h>

#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "base/numbers.h"
#include "console/log_box.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "platform/data_folder.h"
#include "platform/event_loop.h"
#include "players/player_record.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "shell/core_hooks.h"
#include "testkit/byte_patterns.h"
#include "testkit/temp_folder.h"
#include "world/stores/world_save.h"
#include "world/terrain/world_create.h"
#include "world/world_maps.h"

namespace {

constexpr int kSide = 2000;
constexpr int kCharacters = 100;

TempFolder& Folder() {
  static TempFolder folder;
  return folder;
}

void MakeWorld() {
  static bool made = false;
  if (made) return;
  made = true;
  platform::SetDataFolder(Folder().Path());
  Install_Core_Hooks();
  Log_Init();
  txtMessage_SetEcho(false);
  Settings_Init();
  Settings_Apply_Defaults(Settings);
  Settings.MAPSIZE = kSide;
  Settings.Sector_Count.X = Settings.Sector_Count.Y = CInt16(kSide / 20.0 - 1);
  Settings.FLATMAP = -1;
  // The map-item layer is filled with a byte pattern that names no real item:
  // the item repair pass (timed by fix_items_bench) would log and empty every
  // cell of it at the first save, so it stays off and the layer stays full.
  Settings.SKIPITEMFIX = -1;
  for (const char* name : {"waterside.ini", "underside.ini"}) {
    std::filesystem::copy_file(std::filesystem::path(TM_SOURCE_DIR) / "content" / name, Folder().File(name));
  }
  modWorld_Redim_Maps();
  modItem_Create_Pool();
  Set_Creation_Seed(2000);
  modWorld_Create_World(0);
  const auto fill = [](std::span<std::uint8_t> bytes, unsigned seed) {
    const std::vector<std::uint8_t> p = Pattern(bytes.size(), seed);
    std::memcpy(bytes.data(), p.data(), bytes.size());
  };
  fill(Grass_Map.RawBytes().subspan(Grass_Map.RawBytes().size() / 2), 1);
  fill(Terrain_Map.RawBytes(), 2);
  fill(MapItems.RawBytes(), 3);

  // 100 characters in player.dat and online, each with a full pack.
  modPlayer_Init_Slots(kCharacters + 10);
  {
    PlayerDat file;
    for (int i = 1; i <= kCharacters; ++i) {
      PlayerRecord p;
      p.InUse = -1;
      p.UUID = i;
      p.ClientName.Assign("account" + std::to_string(i));
      p.Name.Assign("Player" + std::to_string(i));
      for (ItemRecord& item : p.Inventory) {
        item.ItemID = 1;
        item.Quantity = i;
      }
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
    begin.async_wait([&](const std::error_code&) {
      last = Clock::now();
      if (background) {
        modWorld_Save_World_In_Background();
      } else {
        modWorld_Save_World();
      }
      call = std::chrono::duration<double, std::milli>(Clock::now() - last).count();
    });
    platform::RunEventLoopUntil([&] { return !modWorld_Save_Running() && Clock::now() - start > std::chrono::milliseconds(10); },
                                std::chrono::seconds(120));
    saved = true;
    platform::RunEventLoopFor(std::chrono::milliseconds(5));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.counters["stall_ms"] = longest;
    state.counters["call_ms"] = call;  // the save's own call on the loop
    worst = std::max(worst, longest);
    if (first < 0) {
      first = longest;
      // Memory the first save had to take on the loop for its copies: what
      // made it stall, when its buffers were not made ready beforehand.
      if (background) state.counters["first_fresh_mb"] = static_cast<double>(modWorld_Last_Save_Fresh_Bytes()) / (1 << 20);
    } else {
      later = std::max(later, longest);
    }
  }
  state.counters["first_stall_ms"] = first;
  state.counters["later_stall_ms"] = later;
  state.counters["worst_stall_ms"] = worst;
}

}  // namespace

BENCHMARK(BM_SaveStall)->ArgName("background")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
