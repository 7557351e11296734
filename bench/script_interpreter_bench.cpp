// One interpreter pass over 20 running events of 250 compiled lines each
// (5,000 lines in the pool). Every run uses its whole budget of 50 lines plus
// one: LET and IFGREATER lines on two locals and a global, so each line looks
// names up in the pool (the locals) or past it (the global), as scripts do.
// The budget warning of each run is part of the pass.
// Also the compile of one long script, of 5,000 DIM lines or 10,000 labels:
// its look-ups of names and free lines grow with the script, not its square.
#include <benchmark/benchmark.h>

#include <string>

#include "console/log_box.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/settings/settings.h"
#include "platform/console_model.h"
#include "scripts/event_lifecycle.h"
#include "scripts/event_scripts.h"
#include "scripts/script_compiler.h"
#include "scripts/script_records.h"
#include "shell/core_hooks.h"
#include "testkit/bench_support.h"
#include "testkit/fake_clock.h"
#include "testkit/temp_folder.h"

namespace {

constexpr int kEvents = 20;
constexpr int kLinesPerEvent = 250;  // the automatic END included

// The core services a script needs, on a folder of its own and a clock that stands.
struct ScriptBench {
  TempFolder folder;
  FakeClock clock;
  ScriptBench() {
    SetProgramFolder(folder.Path());
    Install_Core_Hooks();
    Log_Init();
    txtMessage_SetEcho(false);
    platform::Console_Init();
    Settings_Init();
  }
};

std::string Script() {
  std::string s = "GDIM GV\nDIM L1\nDIM L2\nBEGIN\n:TOP\n";
  // DIM, DIM, BEGIN, the label, the body, GOTO and the automatic END.
  const int body = kLinesPerEvent - 6;
  for (int i = 0; i < body; ++i)
    s += i % 2 == 0 ? "LET L1 = L1 + GV\n" : "IFGREATER L2, GV, TOP\n";
  return s + "GOTO TOP\n";
}

void BM_InterpreterPass20Events(benchmark::State& state) {
  ScriptBench bench;
  TempFolder& folder = bench.folder;
  folder.Write("busy.es", Script());
  modPlotEvent_Reset();
  modPlotEvent_Init();
  for (int i = 0; i < kEvents; ++i) modPlotEvent_Start(-1, "busy", 0);
  int lines = 0;
  for (const ScriptLine& l : ScriptLines) lines += l.InUse != 0;
  if (lines != kEvents * kLinesPerEvent) state.SkipWithError("the pool does not hold the lines meant");
  modPlotEvent_Process();  // the first pass looks for BEGIN
  for (auto _ : state) modPlotEvent_Process();
  state.counters["lines_in_pool"] = lines;
  modPlotEvent_Reset();
}
BENCHMARK(BM_InterpreterPass20Events)->Unit(benchmark::kMillisecond)->MinTime(Bench_Min_Time(1.0));

// A script of n declarations (kind 0) or n labels (kind 1), each jumped to
// from its end, compiled into a slot as a start does.
void BM_CompileLongScript(benchmark::State& state) {
  ScriptBench bench;
  TempFolder& folder = bench.folder;
  const int n = static_cast<int>(state.range(0));
  const bool labels = state.range(1) == 1;
  std::string script = "BEGIN\n";
  for (int i = 0; i < n; ++i) script += (labels ? ":L" : "DIM V") + std::to_string(i) + "\n";
  script += labels ? "GOTO L0\n" : "LET V0 = V" + std::to_string(n - 1) + "\n";
  folder.Write("long.es", script);
  for (auto _ : state) {
    modPlotEvent_Reset();
    modPlotEvent_Init();
    if (modPlotEvent_Compile("long", -1, 1) == 0) state.SkipWithError("the script did not compile");
  }
  modPlotEvent_Reset();
}
BENCHMARK(BM_CompileLongScript)
    ->Args({5000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(Bench_Min_Time(1.0));

}  // namespace

BENCHMARK_MAIN();
