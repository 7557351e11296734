// The member-list refresh of a full chat channel: 100 members, each sent the
// clear and then every member's name, 100 + 100 x 100 = 10,100 texts.
//
// Measured in process, with the sends going to a tap that takes each message
// and appends it to the connection's outgoing buffer (a copy of the bytes, as
// the socket layer queues them), so the figure holds the building of every
// text and its framing hand-over but no socket write. The buffers are emptied
// between refreshes outside the timing.
//
// Target: one refresh within 20 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "commands/chat/chat_channels.h"
#include "console/log_box.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "platform/console_model.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "shell/core_hooks.h"
#include "testkit/fake_clock.h"
#include "testkit/temp_folder.h"

namespace {

constexpr int kMembers = 100;

double g_refreshes = 0;
double g_seconds = 0;
double g_worst = 0;

void Full_Channel() {
  modPlayer_Init_Slots(kMembers);
  PlayerDirectory.Redim(kMembers, false);
  modMisc_Channel_Init();
  ChatChannel& ch = ChatChannels.at(1);
  ch.InUse = -1;
  ch.Name = "Market";
  for (int i = 1; i <= kMembers; ++i) {
    ClientRecord& c = ClientAt(i);
    c.ClientState = ClientInWorld;
    c.PlayerIndex = static_cast<std::int16_t>(i);
    PlayerRecord& p = PlayerAt(i);
    p.Name.Assign("Member" + std::to_string(i));
    p.ConnectionIndex = static_cast<std::int16_t>(i);
    p.UUID = i;
    PlayerDirectory.at(i).Name.Assign("Member" + std::to_string(i));
    ch.MemberIndex.at(i) = static_cast<std::int16_t>(i);
    ch.MemberUUID.at(i) = i;
  }
  ch.MemberCount = kMembers;
}

// The services a refresh uses, on a fresh data folder, and the full channel.
void Server_With_Full_Channel(TempFolder& folder) {
  SetProgramFolder(folder.Path());
  Install_Core_Hooks();
  Log_Init();
  platform::Console_Init();
  Settings_Init();
  Settings_Apply_Defaults(Settings);
  GetTime_Start();
  Clients_Init();
  Full_Channel();
}

void BM_RefreshFullChannel(benchmark::State& state) {
  TempFolder folder;
  FakeClock clock;
  Server_With_Full_Channel(folder);
  std::array<std::vector<std::uint8_t>, kMaxConnections + 1> queued;
  std::int64_t bytes = 0;
  SetSendTap([&](std::int16_t index, std::span<const std::uint8_t> data, std::int16_t, std::int16_t) -> std::int16_t {
    auto& q = queued[static_cast<std::size_t>(index)];
    q.insert(q.end(), data.begin(), data.end());
    return -1;
  });
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    modMisc_Channel_Send_Player_List(1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    g_seconds += seconds;
    g_refreshes += 1;
    if (seconds > g_worst) g_worst = seconds;
    state.PauseTiming();
    for (auto& q : queued) {
      bytes += static_cast<std::int64_t>(q.size());
      q.clear();
    }
    state.ResumeTiming();
  }
  SetSendTap(nullptr);
  state.counters["bytes_queued_per_refresh"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
  SetProgramFolder(".");
}
BENCHMARK(BM_RefreshFullChannel)->Iterations(200)->Unit(benchmark::kMillisecond);

// The same refresh counting the texts, to show the work is the 10,100 texts.
void BM_RefreshCountsTexts(benchmark::State& state) {
  TempFolder folder;
  FakeClock clock;
  Server_With_Full_Channel(folder);
  std::int64_t sends = 0;
  SetSendTap([&](std::int16_t, std::span<const std::uint8_t>, std::int16_t, std::int16_t) -> std::int16_t {
    ++sends;
    return -1;
  });
  for (auto _ : state) modMisc_Channel_Send_Player_List(1);
  SetSendTap(nullptr);
  // Two sends per text: the header, then the body.
  state.counters["texts_per_refresh"] =
      benchmark::Counter(static_cast<double>(sends) / 2.0 / static_cast<double>(state.iterations()));
  SetProgramFolder(".");
}
BENCHMARK(BM_RefreshCountsTexts)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (g_refreshes > 0) {
    std::printf(
        "\nmember-list refresh of a full channel (%d members, %d texts): %.2f ms mean, %.2f ms worst "
        "over %.0f refreshes (target 20 ms)\n",
        kMembers, kMembers + kMembers * kMembers, g_seconds * 1e3 / g_refreshes, g_worst * 1e3, g_refreshes);
  }
  benchmark::Shutdown();
  return 0;
}
