// The world save and load of a MAPSIZE 2000 world (about four million cells
// a layer), next to a plain sequential write and read of the same number of
// bytes in the same run and the same folder.
//
// Save: modWorld_Save_World as the server runs it (every store through a
// temporary file, put on the disk, then renamed). Plain write: one file of the
// same size written in 1 MiB pieces and put on the disk the same way; the
// unsynced variant shows what the disk adds. Load: modWorld_Load_World, which
// also recomputes every background tile and cleans the item pool. Plain read:
// the same number of bytes read back into memory in 1 MiB pieces. Both reads
// find their files in the page cache, as a restart right after a save does.
//
// The world's run and the plain one alternate within each iteration. Reported:
// the world's time per run, the plain run's (plain_ms), their ratio and bytes
// per second; and the resident memory of the real server started on the saved
// world (server_rss_mib). The load computes the tiles on a second thread
// while it reads, so it wants two cores.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "console/log_box.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "platform/data_folder.h"
#include "shell/core_hooks.h"
#include "testkit/bench_support.h"
#include "testkit/byte_patterns.h"
#include "testkit/server_process.h"
#include "testkit/temp_folder.h"
#include "world/stores/world_save.h"
#include "world/terrain/background_all.h"
#include "world/terrain/world_create.h"
#include "world/world_maps.h"

namespace {

const int kSide = Bench_Size(2000, 200);  // a smoke run: MAPSIZE 200
constexpr std::size_t kPiece = 1 << 20;

TempFolder& Folder() {
  static TempFolder folder;
  return folder;
}

// The world of the run: made once, with every layer holding something.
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
  // Tunnels everywhere underground.
  fill(Grass_Map.RawBytes().subspan(Grass_Map.RawBytes().size() / 2), 1);
  fill(Terrain_Map.RawBytes(), 2);
  fill(MapItems.RawBytes(), 3);
  modWorld_Save_World();
}

std::uint64_t StoreBytes() {
  std::uint64_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Folder().Path())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && (name.ends_with(".dat") || name.ends_with(".map"))) total += entry.file_size();
  }
  return total;
}

void PlainWrite(std::uint64_t bytes, bool sync) {
  static std::vector<std::uint8_t> piece = Pattern(kPiece, 9);
  const std::string temp = Folder().File(".plain.new");
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  for (std::uint64_t done = 0; done < bytes;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, bytes - done));
    if (::write(fd, piece.data(), n) != static_cast<ssize_t>(n)) std::abort();
    done += n;
  }
  if (sync) ::fdatasync(fd);
  ::close(fd);
  std::rename(temp.c_str(), Folder().File("plain.bin").c_str());
}

void PlainRead(std::uint64_t bytes) {
  static std::vector<std::uint8_t> into(bytes);
  const int fd = ::open(Folder().File("plain.bin").c_str(), O_RDONLY | O_CLOEXEC);
  for (std::uint64_t done = 0; done < bytes;) {
    const ssize_t n =
        ::read(fd, into.data() + done, static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, bytes - done)));
    if (n <= 0) std::abort();
    done += static_cast<std::uint64_t>(n);
  }
  ::close(fd);
  benchmark::DoNotOptimize(into.data());
}

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The world's run and the plain one take turns within every iteration, so
// that both meet the same state of a shared machine; the iteration time is
// the world's, and ratio is the world's total over the plain total.
void Paired(
    benchmark::State& state, const std::function<void()>& world, const std::function<void()>& plain,
    const std::function<void()>& before = [] {}) {
  MakeWorld();
  double worldTotal = 0;
  double plainTotal = 0;
  for (auto _ : state) {
    before();
    const double w = Seconds(world);
    plainTotal += Seconds(plain);
    worldTotal += w;
    state.SetIterationTime(w);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * StoreBytes()));
  state.counters["plain_ms"] = 1000 * plainTotal / static_cast<double>(state.iterations());
  state.counters["ratio"] = worldTotal / plainTotal;
}

// Save against a plain write of the same size, both put on the disk.
void BM_WorldSave(benchmark::State& state) {
  Paired(
      state, [] { modWorld_Save_World(); }, [] { PlainWrite(StoreBytes(), true); });
}

// Load against a plain read of the same size, both from the page cache.
void BM_WorldLoad(benchmark::State& state) {
  MakeWorld();
  PlainWrite(StoreBytes(), true);
  Paired(
      state, [] { modWorld_Load_World(); }, [] { PlainRead(StoreBytes()); },
      // As in a fresh process: no tile computed yet, so every flat cell gets a
      // new variant.
      [] {
        for (std::int16_t& tile : Background_Map.Cells()) tile = 0;
      });
  if (txtMessage_Text().find("World Loaded") == std::string::npos) state.SkipWithError("the load failed");
}

// What the disk adds to a write.
void BM_PlainWriteUnsynced(benchmark::State& state) {
  MakeWorld();
  const std::uint64_t bytes = StoreBytes();
  for (auto _ : state) PlainWrite(bytes, false);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The real server started on the saved world: its resident memory once it
// reports ready (server_rss_mib).
void BM_ServerResident(benchmark::State& state) {
  MakeWorld();
  ServerProcess server;
  server.UseDemoContent();
  {
    std::ifstream in(server.Folder().File("world.ini"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find("MAPSIZE=500");
    if (at != std::string::npos) text.replace(at, 11, "MAPSIZE=" + std::to_string(kSide));
    std::ofstream(server.Folder().File("world.ini"), std::ios::trunc) << text;
  }
  for (const auto& entry : std::filesystem::directory_iterator(Folder().Path())) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".dat") || name.ends_with(".map"))
      std::filesystem::copy_file(entry.path(), server.Folder().File(name));
  }
  double rss = 0;
  for (auto _ : state) {
    if (!server.StartReady({"--yes"})) {
      state.SkipWithError("the server did not start");
      return;
    }
    std::ifstream status("/proc/" + std::to_string(server.Pid()) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmRSS:", 0) == 0) rss = std::stod(line.substr(6)) / 1024.0;
    }
    server.Command("exit-nosave");
    server.WaitForExit();
  }
  if (server.Output().find("World Loaded") == std::string::npos) state.SkipWithError("the server made a new world");
  state.counters["server_rss_mib"] = rss;
}

BENCHMARK(BM_WorldSave)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(Bench_Min_Time(3));
BENCHMARK(BM_WorldLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(Bench_Min_Time(3));
BENCHMARK(BM_PlainWriteUnsynced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServerResident)->Unit(benchmark::kMillisecond)->Iterations(1);

// The tile pass alone, which the load runs beside its reading: every
// background tile computed afresh.
void BM_BackgroundRebuild(benchmark::State& state) {
  MakeWorld();
  for (auto _ : state) {
    state.PauseTiming();
    for (std::int16_t& tile : Background_Map.Cells()) tile = 0;
    state.ResumeTiming();
    Update_Every_Background_Tile();
  }
}
BENCHMARK(BM_BackgroundRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
