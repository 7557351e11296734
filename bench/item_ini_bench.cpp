// Reading item.ini: a file of 5000 sections of 20 key lines each (about
// 100,000 lines), read, built into the lists and written to itemdef.dat as a
// settings reload does it. Reported: the time per read and lines per second.
#include <benchmark/benchmark.h>

#include <string>

#include "console/log_box.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_texts.h"
#include "platform/data_folder.h"
#include "testkit/bench_support.h"
#include "testkit/temp_folder.h"

namespace {

const int kSections = Bench_Size(5000, 300);

std::string BigItemIni(int& lines) {
  static const char* const kClasses[] = {"WEAPON", "ARMOR", "FOOD", "PLANT", "ORE", "FISH", "MONEY", "NORMAL"};
  std::string text;
  lines = 0;
  for (int i = 1; i <= kSections; ++i) {
    text += "ITEM=" + std::to_string(i) + "\n; the kind number " + std::to_string(i) + "\n";
    text += "NAME=Thing " + std::to_string(i) + "\nCLASS=" + std::string(kClasses[i % 8]) + "\n";
    text += "SIZE=SMALL\nBURDEN=3\nDAMAGELOW=2\nDAMAGEHIGH=6\nATTACKSPEED=1.5\nARMORLEVEL=2\nFOOD=10\n";
    text += "RARITY=4\nSTACKABLE\nDESTROYABLE\nWEAPONDAMAGETYPE=CUT\nFIRECATCH=30\nLIGHT=1\n";
    text += "STANDDAMAGE=0\nTRAPEFFECT=HEAL\nEXPLODE\n";
    lines += 22;
  }
  return text;
}

void BM_ItemIniReload(benchmark::State& state) {
  TempFolder folder;
  platform::SetDataFolder(folder.Path());
  Log_Init();
  Settings_Init();
  int lines = 0;
  folder.Write("item.ini", BigItemIni(lines));
  for (auto _ : state) {
    if (!modItem_Init(-1)) {
      state.SkipWithError("the read failed");
      return;
    }
    txtMessage_Clear();
  }
  state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
  modItem_Reset_Defs();
  ItemDefTexts.Redim(-1, false);
  platform::DataFolder_Init();
}

BENCHMARK(BM_ItemIniReload)->Unit(benchmark::kMillisecond)->MinTime(Bench_Min_Time(2.0));

}  // namespace

BENCHMARK_MAIN();
