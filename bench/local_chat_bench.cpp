// Local chat in a crowd: 100 characters standing in one view, each saying one
// line a second for a minute of simulated time (6,000 lines, each delivered
// to all 100 listeners, the speaker included).
//
// Measured in process: the chat intake's say path (spam guard, log line,
// listener scan, a variable text built per listener). Sends go to a tap that
// only counts them, so socket writes are not in the figure.
//
// Measured again through the real server: the `server` binary on the demo
// world, 100 loopback clients (each from an address of its own) with a
// character entered at the start place, so every one stands within say range
// of all the others. In a round each client sends one say line (the variable
// text shape, different text every round, so the spam guard stays quiet; a
// plain say is no typed command, so the one-a-second command limit does not
// apply); then every client's input is drained (a reader thread per client)
// until it holds all 100 lines.
// A warm-up round first takes what entering left in the sockets.
//
// Reported: in process, the time per line delivered to 100 viewers; through
// the server, lines (and deliveries) per second from the first send to the
// last line drained, the wall time of a round, and the server process's CPU
// (user + system from /proc) per line delivered to 100 viewers.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
#include "protocol/messages/text_messages.h"
#include "testkit/bench_support.h"
#include "testkit/client_file.h"
#include "testkit/fake_clock.h"
#include "testkit/protocol_client.h"
#include "testkit/server_process.h"
#include "testkit/temp_folder.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kSpeakers = 100;

using Clock = std::chrono::steady_clock;

double g_inproc_lines = 0;
double g_inproc_seconds = 0;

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
  const auto t0 = Clock::now();
  for (auto _ : state) {
    for (int s = 1; s <= kSpeakers; ++s) {
      modMisc_Send_Player_Chat(static_cast<std::int16_t>(s), static_cast<std::int16_t>(s),
                               "line of second " + std::to_string(second), 0, 0);
    }
    ++second;
    clock.Advance(1);
  }
  g_inproc_seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  g_inproc_lines += static_cast<double>(state.iterations() * kSpeakers);
  SetSendTap(nullptr);
  // One iteration is one simulated second: a line from each of the 100.
  state.SetItemsProcessed(state.iterations() * kSpeakers);
  state.counters["sends_per_line"] =
      benchmark::Counter(static_cast<double>(delivered) / static_cast<double>(state.iterations() * kSpeakers));
  SetProgramFolder(".");
}
BENCHMARK(BM_SayToAHundred)->Iterations(Bench_Iterations(60))->Unit(benchmark::kMicrosecond);

// --- Through the real server over loopback ---

const int kViewers = Bench_Size(100, 2);

std::string Address(int i) { return "127.0.7." + std::to_string(i + 1); }
std::string Account(int i) { return "Talk" + std::to_string(i); }
std::string Character(int i) {
  return "Talker" + std::string(1, static_cast<char>('A' + i / 26)) + std::string(1, static_cast<char>('a' + i % 26));
}

struct Crowded {
  std::unique_ptr<ServerProcess> server;
  std::vector<std::unique_ptr<ProtocolClient>> clients;
  std::string error;
};

// The server with every client's character standing in the world; the demo
// world puts each new character on the same start place.
Crowded& Crowd_On_Server() {
  static Crowded crowd = [] {
    Crowded c;
    c.server = std::make_unique<ServerProcess>();
    ServerProcess& s = *c.server;
    s.UseDemoContent();
    // Room for the whole crowd beside the demo world's limit.
    s.Folder().Write("world.ini", s.Folder().Read("world.ini") + "\nMAXALLOWEDCLIENTS=" +
                                      std::to_string(kViewers + 20) + "\n");
    std::vector<StoredAccount> accounts;
    for (int i = 0; i < kViewers; ++i) accounts.push_back({Account(i), "pw", nullptr});
    Write_Client_File(s.Folder().File("client.dat"), accounts);
    if (!s.StartReady({"--yes"})) {
      c.error = "the server did not start:\n" + s.Output();
      return c;
    }
    for (int i = 0; i < kViewers; ++i) {
      auto client = Logged_On(s.Port(), Address(i), Account(i), false);
      if (!client) {
        c.error = "client " + std::to_string(i) + " did not log on";
        return c;
      }
      if (!Create_Character(*client, Character(i))) {
        c.error = "character " + std::to_string(i) + " was not created";
        return c;
      }
      if (!Enter_World(*client, Character(i))) {
        c.error = "character " + std::to_string(i) + " did not enter";
        return c;
      }
      c.clients.push_back(std::move(client));
    }
    return c;
  }();
  return crowd;
}

// A chat line of either shape; other messages give an empty text.
std::optional<std::string> Next_Message_Text(ProtocolClient& c) {
  const auto in = c.Receive();
  if (!in) return std::nullopt;
  if (in->id == 41) return in->text;
  if (in->id == 3) return in->As<pktText>().Text();
  return std::string();
}

// Every client says one line tagged with the round; then each client's input
// is read until it holds the round's line of every speaker. False when a
// client ran dry first.
bool Round(Crowded& crowd, const std::string& tag) {
  for (int i = 0; i < kViewers; ++i) crowd.clients[static_cast<std::size_t>(i)]->SendText(tag + " from " + std::to_string(i));
  const std::string heard = " says: " + tag + " from ";
  // One reader per client, so the clients' own reading does not set the pace.
  std::vector<char> ok(crowd.clients.size(), 0);
  std::vector<std::thread> readers;
  for (std::size_t c = 0; c < crowd.clients.size(); ++c) {
    readers.emplace_back([&, c] {
      int lines = 0;
      while (lines < kViewers) {
        const auto text = Next_Message_Text(*crowd.clients[c]);
        if (!text) return;
        if (text->find(heard) != std::string::npos) ++lines;
      }
      ok[c] = 1;
    });
  }
  for (auto& r : readers) r.join();
  for (char o : ok) {
    if (!o) return false;
  }
  return true;
}

double g_lines = 0;
double g_rounds = 0;
double g_seconds = 0;
double g_cpu = 0;

void BM_SayOverLoopback(benchmark::State& state) {
  Crowded& crowd = Crowd_On_Server();
  if (!crowd.error.empty()) {
    state.SkipWithError(crowd.error.c_str());
    return;
  }
  const pid_t pid = crowd.server->Pid();
  if (!Round(crowd, "warm-up")) {
    state.SkipWithError("the warm-up round did not reach everyone");
    return;
  }
  int round = 0;
  for (auto _ : state) {
    const std::string tag = "round " + std::to_string(round++);
    const double cpu0 = ProcessCpuSeconds(pid);
    const auto t0 = Clock::now();
    const bool ok = Round(crowd, tag);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const double cpu = ProcessCpuSeconds(pid) - cpu0;
    if (!ok) {
      state.SkipWithError("a line did not reach every listener");
      return;
    }
    state.SetIterationTime(seconds);
    g_lines += kViewers;
    g_rounds += 1;
    g_seconds += seconds;
    g_cpu += cpu;
  }
  state.counters["lines_per_s"] = g_lines / g_seconds;
  state.counters["deliveries_per_s"] = g_lines * kViewers / g_seconds;
  state.counters["server_cpu_us_per_line"] = g_cpu * 1e6 / g_lines;
}
BENCHMARK(BM_SayOverLoopback)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Bench_Iterations(30));

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (g_inproc_lines > 0) {
    std::printf("\nin process: %.2f us per line delivered to %d viewers (sends counted, not written)\n",
                g_inproc_seconds * 1e6 / g_inproc_lines, kSpeakers);
  }
  if (g_rounds > 0) {
    std::printf("real server over loopback, %d clients: %.0f lines per second (%.0f deliveries per second), "
                "%.2f ms wall per round of %d lines, %.1f us server CPU per line delivered to %d viewers "
                "(%.0f rounds)\n",
                kViewers, g_lines / g_seconds, g_lines * kViewers / g_seconds, g_seconds * 1e3 / g_rounds,
                kViewers, g_cpu * 1e6 / g_lines, kViewers, g_rounds);
  }
  benchmark::Shutdown();
  return 0;
}
