// Other players' answers while one in-world client floods the real server
// with well-framed but invalid requests (a container action on slot 0, an
// attack on slot 9999, training skill 200) as fast as loopback takes them.
//
// The `server` binary runs on the demo world. Eight players in the world each
// send a move request every 20 ms and time its answer (the event that ends
// it: a step or "too soon"). First a quiet spell, then a spell in which one
// more player floods as fast as loopback takes it, then one in which it
// floods at 130,000 requests a second; when the server closes the flooder,
// it logs on, enters and floods again at once, as an attacker would.
//
// Reported: the answers' p50, p99 and max in each spell, the requests the
// flooder got into the system per second, and how often it was closed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testkit/bench_support.h"
#include "testkit/request_flood.h"
#include "testkit/server_process.h"
#include "testkit/world_entry.h"

namespace {

using Clock = std::chrono::steady_clock;

const int kPlayers = Bench_Size(8, 1);
const double kQuietSeconds = Bench_Smoke() ? 0.3 : 4.0;
const double kFloodSeconds = Bench_Smoke() ? 0.3 : 8.0;
constexpr auto kRequestPause = std::chrono::milliseconds(20);
// The low end of the floods seen from outside.
constexpr double kPacedRate = 130000;

struct Spell {
  std::vector<double> ms;
  void Add(const std::vector<double>& more) { ms.insert(ms.end(), more.begin(), more.end()); }
  double At(double q) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
  }
};

ServerProcess& Server() {
  static std::unique_ptr<ServerProcess> server = [] {
    auto s = std::make_unique<ServerProcess>();
    s->UseBinary(ServerProcess::ReleaseBinary());
    s->UseDemoContent();
    if (!s->StartReady({"--yes"})) std::fprintf(stderr, "the server did not start:\n%s", s->Output().c_str());
    return s;
  }();
  return *server;
}

void BM_AnswersDuringAFlood(benchmark::State& state) {
  ServerProcess& server = Server();
  const int port = server.Port();
  std::vector<std::string> accounts{"Flood"};
  std::vector<std::string> names{"Flooder"};
  for (int i = 0; i < kPlayers; ++i) {
    accounts.push_back("Player" + std::to_string(i));
    names.push_back("Walker" + std::to_string(i));
  }
  if (!Create_Characters(port, accounts, names)) {
    state.SkipWithError("the characters could not be made");
    return;
  }
  for (auto _ : state) {
    auto clients = Enter_Characters(port, accounts, names);
    if (clients.size() != accounts.size()) {
      state.SkipWithError("the characters could not enter");
      return;
    }
    std::unique_ptr<ProtocolClient> flooder = std::move(clients[0]);

    // 0 quiet, 1 flood as fast as loopback takes it, 2 flood held to kPacedRate; 3 over.
    std::atomic<int> phase{0};
    std::mutex lock;
    Spell spells[3];
    std::atomic<bool> lost{false};
    std::vector<std::thread> walkers;
    for (int i = 1; i <= kPlayers; ++i) {
      walkers.emplace_back([&, c = clients[static_cast<std::size_t>(i)].get()] {
        std::vector<double> got[3];
        for (int n = 0; phase < 3; ++n) {
          const int during = phase;
          const auto t0 = Clock::now();
          if (!Step_Answered(*c, n % 2 == 0 ? 2 : 6)) {
            lost = true;
            break;
          }
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
          if (during < 3 && phase == during) got[during].push_back(ms);
          std::this_thread::sleep_for(kRequestPause);
        }
        const std::lock_guard<std::mutex> hold(lock);
        for (int k = 0; k < 3; ++k) spells[k].Add(got[k]);
      });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kQuietSeconds));

    double rate[3] = {0, 0, 0};
    int closes[3] = {0, 0, 0};
    for (int k = 1; k <= 2; ++k) {
      std::atomic<bool> stopFlood{false};
      std::atomic<std::size_t> sent{0};
      phase = k;
      const auto floodStart = Clock::now();
      std::thread attacker([&] {
        while (!stopFlood) {
          if (!flooder) {  // closed: straight back in, as an attacker would
            flooder = Logged_On(port, "127.0.0.1", "Flood", false);
            if (!flooder || !Enter_World(*flooder, "Flooder")) return;
          }
          const FloodResult r =
              Flood(*flooder, Invalid_Requests(*flooder), stopFlood, &sent, k == 2 ? kPacedRate : 0);
          if (r.closed) {
            ++closes[k];
            flooder.reset();
          }
        }
      });
      std::this_thread::sleep_for(std::chrono::duration<double>(kFloodSeconds));
      rate[k] = static_cast<double>(sent) / std::chrono::duration<double>(Clock::now() - floodStart).count();
      stopFlood = true;
      attacker.join();
      // What the server still holds of the flood is not part of the next spell.
      if (flooder) {
        flooder->Disconnect();
        flooder.reset();
      }
    }
    phase = 3;
    for (auto& w : walkers) w.join();
    if (lost) {
      state.SkipWithError("a player's answer did not come");
      return;
    }

    const char* names[3] = {"quiet", "flood", "paced"};
    for (int k = 0; k < 3; ++k) {
      Spell& sp = spells[k];
      state.counters[std::string(names[k]) + "_p50_ms"] = sp.At(0.5);
      state.counters[std::string(names[k]) + "_p99_ms"] = sp.At(0.99);
      state.counters[std::string(names[k]) + "_max_ms"] = sp.At(1.0);
      std::printf("\nanswers, %s: %zu, p50 %.2f ms, p99 %.2f ms, max %.2f ms", names[k], sp.ms.size(), sp.At(0.5),
                  sp.At(0.99), sp.At(1.0));
      if (k > 0) std::printf("; flooder sent %.0f requests/s, closed %d times", rate[k], closes[k]);
    }
    std::printf("\n");
    for (auto& c : clients) {
      if (c) c->Disconnect();
    }
  }
}

BENCHMARK(BM_AnswersDuringAFlood)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
