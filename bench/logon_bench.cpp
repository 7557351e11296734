// Logons of the real server under 100 loopback clients, with the cost of one
// password verification measured beside them.
//
// Server: the `server` binary on the demo world with 100 accounts in its
// client.dat. Each client connects from an address of its own, completes the
// handshake, logs on (one Argon2id verification on the server) and logs out;
// all 100 run at once. Verification: the same check the logon makes, on one
// hashed record in this process.
//
// Reported: logons per second (wall time from the first connect to the last
// logout), the server's CPU per logon, and the time of one verification.
//
// Beside every round a probe connection, logged on before it, asks for the
// online count every 10 ms and times each answer: the longest answer is the
// longest the event loop stood still while the others logged on. The probe
// takes one of the 100 slots, so 99 clients log on beside it.
#include <benchmark/benchmark.h>


#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "accounts/store/password_hash.h"
#include "protocol/messages/handshake_messages.h"
#include "testkit/bench_support.h"
#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_process.h"

namespace {

const int kClients = Bench_Size(99, 2);  // and the probe: every slot
const std::uint8_t kPlayerListId = static_cast<std::uint8_t>(clsPktPlayerList().ID());

using Clock = std::chrono::steady_clock;

std::string Address(int i) { return "127.0.5." + std::to_string(i + 1); }
std::string Account(int i) { return "Bench" + std::to_string(i); }
std::string Password(int i) { return "pw-" + std::to_string(i); }

ServerProcess& Server() {
  static std::unique_ptr<ServerProcess> server = [] {
    auto s = std::make_unique<ServerProcess>();
    s->UseDemoContent();
    std::vector<StoredAccount> accounts;
    for (int i = 0; i < kClients; ++i) accounts.push_back({Account(i), Password(i), nullptr});
    accounts.push_back({"Probe", "probe", nullptr});
    Write_Client_File(s->Folder().File("client.dat"), accounts);
    if (!s->StartReady({"--yes"})) std::fprintf(stderr, "the server did not start:\n%s", s->Output().c_str());
    return s;
  }();
  return *server;
}

// One client's whole visit; false when any step failed.
bool Visit(int port, int i) {
  ProtocolClient c(std::chrono::seconds(30));
  if (!c.Connect(port, Address(i)) || !c.HandshakeAndInfo2()) return false;
  if (c.Logon(Account(i), Password(i)).reply != 255) return false;
  clsPktLogout logout;
  c.Send(logout);
  c.Disconnect();
  return true;
}

// The probe: logged on, then asking for the online count every 10 ms until
// told to stop; the longest wait for an answer, in milliseconds.
class Probe {
 public:
  bool Start(int port) {
    if (!client_.Connect(port, "127.0.6.1") || !client_.HandshakeAndInfo2()) return false;
    return client_.Logon("Probe", "probe").reply == 255;
  }
  void Begin() {
    stop_ = false;
    longest_ = 0;
    thread_ = std::thread([this] { Run(); });
  }
  double End() {
    stop_ = true;
    thread_.join();
    return longest_;
  }

 private:
  void Run() {
    clsPktReqPlayerList ask;
    while (!stop_) {
      const auto t0 = Clock::now();
      client_.Send(ask);
      // Its own character list answers; the online counts that the others'
      // logons bring meanwhile are passed over.
      for (;;) {
        const auto in = client_.Receive();
        if (!in) return;
        if (in->id == kPlayerListId) break;
      }
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      if (ms > longest_) longest_ = ms;
      std::this_thread::sleep_until(t0 + std::chrono::milliseconds(10));
    }
  }

  ProtocolClient client_{std::chrono::seconds(30)};
  std::thread thread_;
  std::atomic<bool> stop_{false};
  double longest_ = 0;
};

double g_logons = 0;
double g_stall_ms = 0;
double g_seconds = 0;
double g_cpu = 0;
double g_verify_ms = 0;

void BM_Logons(benchmark::State& state) {
  ServerProcess& server = Server();
  static Probe probe;
  static const bool probing = probe.Start(server.Port());
  if (!probing) {
    state.SkipWithError("the probe did not log on");
    return;
  }
  for (auto _ : state) {
    probe.Begin();
    const ClientRound round =
        RunClientRound(kClients, server.Pid(), [&](int i) { return Visit(server.Port(), i); });
    g_stall_ms = std::max(g_stall_ms, probe.End());
    if (!round.allOk) {
      state.SkipWithError("a logon failed");
      return;
    }
    state.SetIterationTime(round.seconds);
    g_logons += kClients;
    g_seconds += round.seconds;
    g_cpu += round.cpuSeconds;
  }
  state.counters["logons_per_s"] = g_logons / g_seconds;
  state.counters["cpu_ms_per_logon"] = g_cpu * 1e3 / g_logons;
  state.counters["longest_stall_ms"] = g_stall_ms;
}

void BM_PasswordVerification(benchmark::State& state) {
  ClientRecord record;
  Password_Set(record, "pw-1");
  int n = 0;
  const auto t0 = Clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Password_Check(record, "PW-1"));
    ++n;
  }
  g_verify_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / n;
  state.counters["ms_per_verification"] = g_verify_ms;
}

BENCHMARK(BM_PasswordVerification)->Unit(benchmark::kMillisecond)->Iterations(Bench_Iterations(200));
BENCHMARK(BM_Logons)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Bench_Iterations(5));

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (g_seconds > 0) {
    std::printf("\nlogons: %.1f per second with %d clients, %.2f ms server CPU per logon; "
                "one password verification: %.2f ms; longest answer to the probe meanwhile: %.1f ms\n",
                g_logons / g_seconds, kClients, g_cpu * 1e3 / g_logons, g_verify_ms, g_stall_ms);
  }
  benchmark::Shutdown();
  return 0;
}
