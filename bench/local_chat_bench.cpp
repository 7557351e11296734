// Local chat in a crowd: 100 characters standing in one view, each saying one
// line a second for a minute of simulated time (6,000 lines, each delivered
// to all 100 listeners, the speaker included).
//
// Measured in process: the chat intake's say path (spam guard, log line,
// listener scan, a variable text built per listener). Sends go to a tap that
// only counts them, so socket writes are not in the figure.
//
// Reported: CPU per line delivered to 100 viewers (the benchmark's time per
// iteration is one line).
#include <benchmark/benchmark.h>

#include <string>

#include "commands/chat/local_chat.h"
#include "console/log_box.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "platform/console_model.h"
#include "players/player_record.h"
#include "shell/core_hooks.h"
#include "testkit/fake_clock.h"
#include "testkit/temp_folder.h"

namespace {

constexpr int kSpeakers = 100;

void Crowd() {
  for (int i = 1; i <= kSpeakers; ++i) {
    ClientRecord& c = ClientAt(i);
    c.ClientState = ClientInWorld;
    c.PlayerIndex = static_cast<std::int16_t>(i);
    PlayerRecord& p = PlayerAt(i);
    p.Name.Assign("Speaker" + std::to_string(i));
    p.ConnectionIndex = static_cast<std::int16_t>(i);
    p.UUID = i;
    p.Xpos = static_cast<std::int16_t>(100 + i % 15);
    p.Ypos = static_cast<std::int16_t>(100 + i / 15);
  }
}

void BM_SayToAHundred(benchmark::State& state) {
  TempFolder folder;
  FakeClock clock;
  SetProgramFolder(folder.Path());
  Install_Core_Hooks();
  Log_Init();
  platform::Console_Init();
  Settings_Init();
  Settings_Apply_Defaults(Settings);
  GetTime_Start();
  Clients_Init();
  modPlayer_Init_Slots(kSpeakers);
  Crowd();
  std::int64_t delivered = 0;
  SetSendTap([&](std::int16_t, std::span<const std::uint8_t>, std::int16_t, std::int16_t) -> std::int16_t {
    ++delivered;
    return -1;
  });
  int second = 0;
  for (auto _ : state) {
    for (int s = 1; s <= kSpeakers; ++s) {
      modMisc_Send_Player_Chat(static_cast<std::int16_t>(s), static_cast<std::int16_t>(s),
                               "line of second " + std::to_string(second), 0, 0);
    }
    ++second;
    clock.Advance(1);
  }
  SetSendTap(nullptr);
  // One iteration is one simulated second: a line from each of the 100.
  state.SetItemsProcessed(state.iterations() * kSpeakers);
  state.counters["sends_per_line"] =
      benchmark::Counter(static_cast<double>(delivered) / static_cast<double>(state.iterations() * kSpeakers));
  SetProgramFolder(".");
}
BENCHMARK(BM_SayToAHundred)->Iterations(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
