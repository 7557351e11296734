// Entering and leaving the world on the real server under 100 loopback
// clients.
//
// Server: the `server` binary on the demo world with 100 accounts in its
// client.dat, each with one character made through the protocol before the
// timing starts. Each client connects from an address of its own, logs on,
// enters its character (both steps, reading the welcome), leaves the world
// and logs out; all 100 run at once.
//
// Reported: stays per second (wall time from the first connect to the last
// logout) and the server's CPU per stay.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "protocol/messages/handshake_messages.h"
#include "testkit/bench_support.h"
#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_process.h"

namespace {

const int kClients = Bench_Size(100, 2);

std::string Address(int i) { return "127.0.6." + std::to_string(i + 1); }
std::string Account(int i) { return "Bench" + std::to_string(i); }
std::string Password(int i) { return "pw-" + std::to_string(i); }

// The character of client i, made once through the protocol before timing.
std::string Character(int i) { return "Walker" + std::string(1, static_cast<char>('A' + i / 26)) +
                                      std::string(1, static_cast<char>('A' + i % 26)); }

bool Create(int port, int i) {
  ProtocolClient c(std::chrono::seconds(30));
  if (!c.Connect(port, Address(i)) || !c.HandshakeAndInfo2()) return false;
  if (c.Logon(Account(i), Password(i)).reply != 255) return false;
  pktCreate m;
  m.Name(Character(i));
  m.Life(40);
  m.Strength(50);
  m.Dexterity(50);
  m.Quickness(50);
  m.Intelligence(40);
  m.Wisdom(40);
  m.SetSkill(0, 1);
  m.Head(1);
  m.Arms(1);
  m.Chest(1);
  m.Legs(1);
  c.Send(m);
  return c.ReceiveAnswer().reply == 255;
}

ServerProcess& Server() {
  static std::unique_ptr<ServerProcess> server = [] {
    auto s = std::make_unique<ServerProcess>();
    s->UseDemoContent();
    std::vector<StoredAccount> accounts;
    for (int i = 0; i < kClients; ++i) accounts.push_back({Account(i), Password(i), nullptr});
    Write_Client_File(s->Folder().File("client.dat"), accounts);
    if (!s->StartReady({"--yes"})) std::fprintf(stderr, "the server did not start:\n%s", s->Output().c_str());
    for (int i = 0; i < kClients; ++i) {
      if (!Create(s->Port(), i)) std::fprintf(stderr, "character %d was not created\n", i);
    }
    return s;
  }();
  return *server;
}

// One client's whole stay: logon, enter, enter final (read up to the last
// welcome date line), exit, logout. False when any step failed.
bool Stay(int port, int i) {
  ProtocolClient c(std::chrono::seconds(30));
  if (!c.Connect(port, Address(i)) || !c.HandshakeAndInfo2()) return false;
  if (c.Logon(Account(i), Password(i)).reply != 255) return false;
  clsPktEnter enter;
  enter.Name(Character(i));
  c.Send(enter);
  if (c.ReceiveAnswer().reply != 255) return false;
  clsPktEnterFinal final;
  c.Send(final);
  if (c.ReceiveAnswer().reply != 255) return false;
  for (;;) {
    const auto in = c.Receive();
    if (!in) return false;
    if (in->text.rfind("Last /POST change : ", 0) == 0) break;
  }
  clsPktExitWorld exitWorld;
  c.Send(exitWorld);
  clsPktLogout logout;
  c.Send(logout);
  c.Disconnect();
  return true;
}

double g_entries = 0;
double g_seconds = 0;
double g_cpu = 0;

void BM_EnterAndLeave(benchmark::State& state) {
  ServerProcess& server = Server();
  for (auto _ : state) {
    const ClientRound round =
        RunClientRound(kClients, server.Pid(), [&](int i) { return Stay(server.Port(), i); });
    if (!round.allOk) {
      state.SkipWithError("an entry failed");
      return;
    }
    state.SetIterationTime(round.seconds);
    g_entries += kClients;
    g_seconds += round.seconds;
    g_cpu += round.cpuSeconds;
  }
  state.counters["entries_per_s"] = g_entries / g_seconds;
  state.counters["cpu_ms_per_entry"] = g_cpu * 1e3 / g_entries;
}

BENCHMARK(BM_EnterAndLeave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Bench_Iterations(5));

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (g_seconds > 0) {
    std::printf("\nentering and leaving: %.1f stays per second with %d clients, %.2f ms server CPU per stay "
                "(logon, enter, enter final, exit, logout)\n",
                g_entries / g_seconds, kClients, g_cpu * 1e3 / g_entries);
  }
  benchmark::Shutdown();
  return 0;
}
