// The event-script item commands that walk the whole item pool: ITEMCOUNT by
// tag and IFITEMAT, over a pool of 500,000 items of which 10 carry the tag,
// all far from the place IFITEMAT asks about, so every run walks the pool to
// its end. Reported: the time of one command.
#include <benchmark/benchmark.h>

#include <string>

#include "console/log_box.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "platform/console_model.h"
#include "scripts/event_lifecycle.h"
#include "scripts/event_scripts.h"
#include "scripts/item_commands.h"
#include "scripts/script_records.h"
#include "shell/core_hooks.h"
#include "testkit/bench_support.h"
#include "testkit/fake_clock.h"
#include "testkit/temp_folder.h"

namespace {

const int kPool = Bench_Size(500000, 1000);
constexpr std::int32_t kTag = 7;

struct Pool {
  TempFolder folder;
  FakeClock clock;
  std::int32_t count = 0, at = 0;  // the lines of the two commands

  Pool() {
    SetProgramFolder(folder.Path());
    Install_Core_Hooks();
    Log_Init();
    txtMessage_SetEcho(false);
    platform::Console_Init();
    Settings_Init();
    ItemDefs.Redim(1, false);
    ItemDefs.at(1).Defined = -1;
    ItemDefs.at(1).Name.Assign("Stone");
    Items.Redim(kPool, false);
    for (int i = 1; i <= kPool; ++i) {
      ItemRecord& item = Items.at(i);
      item.ItemID = 1;
      item.Xpos = static_cast<std::int16_t>(10 + i % 400);
      item.Ypos = static_cast<std::int16_t>(10 + i / 400 % 400);
      item.Quantity = 1;
      item.EventTag = i % (kPool / 10) == 0 ? kTag : 0;
    }
    folder.Write("count.es", "GDIM C\nDIM T\nBEGIN\nLET T = 7\nITEMCOUNT T, C\nIFITEMAT 7, 1000, 1000, 0, 5, TOP\n:TOP\nWAIT 1\n");
    modPlotEvent_Reset();
    modPlotEvent_Init();
    modPlotEvent_Start(-1, "count", 0);
    modPlotEvent_Process();  // T takes the tag
    for (int l = 1; l <= ScriptLines.Upper(); ++l) {
      if (ScriptLines(l).Opcode == ScriptOpcode::ITEMCOUNT) count = l;
      if (ScriptLines(l).Opcode == ScriptOpcode::IFITEMAT) at = l;
    }
  }
  ~Pool() {
    modPlotEvent_Reset();
    Items.Redim(-1, false);
    ItemDefs.Redim(-1, false);
  }
};

void BM_ItemCountByTag(benchmark::State& state) {
  Pool pool;
  if (pool.count == 0) state.SkipWithError("the script did not compile");
  for (auto _ : state) {
    modPlotEvent_ItemCount(1, pool.count);
    txtMessage_Clear();  // the lookup's warning, once a run
  }
  state.counters["items"] = kPool;
}
BENCHMARK(BM_ItemCountByTag)->Unit(benchmark::kMillisecond)->MinTime(Bench_Min_Time(1.0));

void BM_IfItemAtWalksThePool(benchmark::State& state) {
  Pool pool;
  if (pool.at == 0) state.SkipWithError("the script did not compile");
  for (auto _ : state) {
    if (modPlotEvent_IfItemAt(1, pool.at, 0) != 0) state.SkipWithError("an item was found near");
  }
  state.counters["items"] = kPool;
}
BENCHMARK(BM_IfItemAtWalksThePool)->Unit(benchmark::kMillisecond)->MinTime(Bench_Min_Time(1.0));

}  // namespace

BENCHMARK_MAIN();
