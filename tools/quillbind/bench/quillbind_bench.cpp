// The make pass against compressing the same files one after another.
//
// 200 files of 1 MiB of mixed text and binary. "OneAfterAnother" reads each
// file, compresses it with compress2 at the tool's level into the tool's
// buffer size and writes its ".zlib" copy, file after file on one thread.
// "MakeFiles" is the tool's make pass on every core the process may use, and
// "MakeFilesOneThread" the same pass held to one thread.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "compression.h"
#include "file_list.h"
#include "make_pass.h"
#include "test_folder.h"
#include "work_pool.h"

namespace {

using quillbind::Bytes;

// A smoke run (TM_BENCH_SMOKE set and not "0", as scripts/bench_smoke sets it)
// makes a few small files and runs each benchmark once: it shows the bench
// still runs, its figures mean nothing.
bool Smoke() {
  const char* v = std::getenv("TM_BENCH_SMOKE");
  return v != nullptr && *v != '\0' && std::string_view(v) != "0";
}

const int kFiles = Smoke() ? 4 : 200;
const std::size_t kFileSize = Smoke() ? std::size_t{1} << 16 : std::size_t{1} << 20;
const int kRuns = Smoke() ? 1 : 3;

struct Workspace {
  std::filesystem::path root;
  std::string out_prefix;
  quillbind::FileList list;

  Workspace() {
    root = std::filesystem::temp_directory_path() / "quillbind-bench";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "src");
    std::filesystem::create_directories(root / "out");
    out_prefix = (root / "out").string() + "/";
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = "file" + std::to_string(i) + ".dat";
      const std::string path = (root / "src" / name).string();
      const Bytes bytes = quillbind::testing::MixedContent(kFileSize, static_cast<unsigned>(i) + 1);
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      quillbind::AddFile(list, path, name);
    }
  }
  ~Workspace() { std::filesystem::remove_all(root); }
};

Workspace& Files() {
  static Workspace workspace;
  return workspace;
}

// Every run starts with the previous run's copies on disk, not in flight:
// otherwise the kernel's write-back of one run throttles the next.
void SettleDisk(benchmark::State& state) {
  state.PauseTiming();
  ::sync();
  state.ResumeTiming();
}

void OneAfterAnother(benchmark::State& state) {
  Workspace& w = Files();
  for (auto _ : state) {
    SettleDisk(state);
    for (std::size_t i = 0; i < w.list.SourcePaths.size(); ++i) {
      std::ifstream in(w.list.SourcePaths[i], std::ios::binary);
      Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      Bytes buffer(quillbind::CompressionBufferSize(data.size()) + 1);
      uLongf length = buffer.size() - 1;
      if (compress2(buffer.data(), &length, data.data(), data.size(), -1) != Z_OK) {
        state.SkipWithError("compress2 failed");
        return;
      }
      const Bytes header = quillbind::ZlibCopyHeader(static_cast<std::int32_t>(data.size()));
      std::ofstream out(w.out_prefix + w.list.MasterFiles[i].FileName + ".zlib", std::ios::binary);
      out.write(reinterpret_cast<const char*>(header.data()), 4);
      out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(length));
    }
  }
  state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileSize));
}

void RunMakeFiles(benchmark::State& state, unsigned threads) {
  Workspace& w = Files();
  for (auto _ : state) {
    SettleDisk(state);
    quillbind::MakeFiles(w.list, "8", w.out_prefix, threads, [](std::string_view) {});
  }
  state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileSize));
  state.counters["threads"] = threads;
}

void MakeFiles(benchmark::State& state) { RunMakeFiles(state, quillbind::HardwareThreads()); }
void MakeFilesOneThread(benchmark::State& state) { RunMakeFiles(state, 1); }

BENCHMARK(OneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRuns);
BENCHMARK(MakeFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRuns);
BENCHMARK(MakeFilesOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRuns);

}  // namespace

BENCHMARK_MAIN();
