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
// Reported: the time per run, bytes per second, and the resident memory of the
// process with the world loaded (rss_mib).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "console/log_box.h"
#include "core/log.h"
#include "core/settings.h"
#include "items/item_pool.h"
#include "items/map_items.h"
#include "platform/data_folder.h"
#include "testkit/byte_patterns.h"
#include "testkit/temp_folder.h"
#include "world/background_all.h"
#include "world/world_create.h"
#include "world/world_maps.h"
#include "world/world_save.h"

namespace {

constexpr int kSide = 2000;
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
  SetDataFolder(Folder().Path());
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
  fill(Grass_Map.RawBytes().subspan(Grass_Map.RawBytes().size() / 2), 1);  // tunnels everywhere underground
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

double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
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

void BM_WorldSave(benchmark::State& state) {
  MakeWorld();
  for (auto _ : state) modWorld_Save_World();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * StoreBytes()));
}

void BM_PlainWriteSynced(benchmark::State& state) {
  MakeWorld();
  const std::uint64_t bytes = StoreBytes();
  for (auto _ : state) PlainWrite(bytes, true);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_PlainWriteUnsynced(benchmark::State& state) {
  MakeWorld();
  const std::uint64_t bytes = StoreBytes();
  for (auto _ : state) PlainWrite(bytes, false);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_WorldLoad(benchmark::State& state) {
  MakeWorld();
  for (auto _ : state) {
    // As in a fresh process: no tile computed yet, so every flat cell draws its variant.
    state.PauseTiming();
    for (std::int16_t& tile : Background_Map.Cells()) tile = 0;
    state.ResumeTiming();
    modWorld_Load_World();
  }
  if (txtMessage_Text().find("World Loaded") == std::string::npos) state.SkipWithError("the load failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * StoreBytes()));
  state.counters["rss_mib"] = ResidentMiB();
}

void BM_PlainRead(benchmark::State& state) {
  MakeWorld();
  const std::uint64_t bytes = StoreBytes();
  PlainWrite(bytes, true);
  std::vector<std::uint8_t> into(bytes);
  for (auto _ : state) {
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
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK(BM_WorldSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWriteSynced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWriteUnsynced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorldLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// The share of the load that is no reading: every background tile computed afresh.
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
