// Password changes beside play: the real `server` binary (the operator's
// build, no test controls) on the demo world, bound to two cores with
// taskset, with 24 players in the world each typing "/PASSWORD" once a second
// (the changes spread over the second) while one more player walks.
//
// The walker sends a move request, takes its answer (the event that ends it:
// a step, or "too soon") and sends the next 20 ms later. The typists read
// whatever the server sends them between their commands, as real clients do,
// and count their answers: a change that is never answered is an error.
//
// Reported: the walker's answer times (p50, p99, max), its answers a second,
// the password changes answered, and the server's CPU. A new password's hash
// costs tens of milliseconds; a server that makes it on its event loop holds
// every other player that long, once for each change.
//
// TM_PASSWORD_SECONDS sets the measured run's length (default 30 s);
// TM_PASSWORD_SERVER names another server binary (one kept from an earlier
// build, to compare); TM_PASSWORD_CPUS the cores the server is bound to
// (default "0,1"); TM_PASSWORD_COMMAND=/PING has the typists type a command
// that costs the server nothing instead, the same load without the hashes, to
// tell what the machine's noise gives. A smoke run is one typist for a second
// and a half.
#include <benchmark/benchmark.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testkit/bench_support.h"
#include "testkit/request_flood.h"
#include "testkit/server_process.h"
#include "testkit/world_entry.h"

namespace {

using Clock = std::chrono::steady_clock;

const int kTypists = Bench_Size(24, 1);
// Once a second, as the server takes a player's commands: one whose player
// sent another less than a second before it was read is dropped unanswered.
// The 10 ms keep the typists' own timing from meeting that rule on a server
// that reads at once; a server that reads late drops some (counted).
constexpr auto kTypeEvery = std::chrono::milliseconds(1010);
constexpr auto kStepPause = std::chrono::milliseconds(20);
const std::string kChanged = "Password changed to : ";

// What the typists type: "/PASSWORD", or the command that stands in for it.
const std::string& Command() {
  static const std::string command = [] {
    const char* v = std::getenv("TM_PASSWORD_COMMAND");
    return std::string(v != nullptr && *v != '\0' ? v : "/PASSWORD");
  }();
  return command;
}

std::chrono::milliseconds Run_Length() {
  if (Bench_Smoke()) return std::chrono::milliseconds(1500);
  const char* v = std::getenv("TM_PASSWORD_SECONDS");
  return std::chrono::seconds(v != nullptr ? std::max(5, std::atoi(v)) : 30);
}

std::string Env_Or(const char* name, const std::string& otherwise) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? v : otherwise;
}

double At(std::vector<double>& ms, double q) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
}

// A typist: "/PASSWORD" at its moments, and everything the server sends read
// in between; counts the changes answered (and any refusal: the one before
// had not been answered by then).
struct Typist {
  bool Type(ProtocolClient& c, int i, Clock::time_point start, Clock::time_point end) {
    int n = 0;
    for (Clock::time_point next = start + kTypeEvery * i / kTypists; next < end; next += kTypeEvery) {
      if (!Read_Until(c, next)) return false;
      c.SendText(Command() + " secret" + std::to_string(i) + "x" + std::to_string(++n));
      ++typed;
    }
    // The last answers come after the end.
    return Read_Until(c, end + std::chrono::seconds(2));
  }

  bool Read_Until(ProtocolClient& c, Clock::time_point until) {
    for (;;) {
      if (!c.Buffered()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return true;
        pollfd p{c.Fd(), POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0) return false;
        if (ready == 0) return true;
      }
      const auto in = c.Receive();
      if (!in) return false;
      if (in->id != 41) continue;
      // A change's answer, or the echo of the stand-in command.
      if (in->text == kChanged || in->text.rfind(Command() + " secret", 0) == 0) ++answered;
      if (in->text.rfind("Your last password change", 0) == 0) ++refused;
    }
  }

  int typed = 0;
  int answered = 0;
  int refused = 0;
};

struct Result {
  std::vector<double> steps;
  int typed = 0;
  int answered = 0;
  int refused = 0;
  double seconds = 0;
  double cpu = 0;
};
Result g_result;

void BM_MovesWhilePasswordsChange(benchmark::State& state) {
  for (auto _ : state) {
    ServerProcess server;
    server.UseBinary(Env_Or("TM_PASSWORD_SERVER", ServerProcess::ReleaseBinary()));
    server.PinToCpus(Env_Or("TM_PASSWORD_CPUS", "0,1"));
    server.UseDemoContent();
    if (!server.StartReady({"--yes"}, std::chrono::minutes(2))) {
      state.SkipWithError(("the server did not start: " + server.Output()).c_str());
      return;
    }
    std::vector<std::string> accounts{"Walker"};
    std::vector<std::string> names{"Walker"};
    for (int i = 0; i < kTypists; ++i) {
      accounts.push_back("Typist" + std::to_string(i));
      names.push_back("Typist" + std::string(1, static_cast<char>('A' + i)));
    }
    if (!Create_Characters(server.Port(), accounts, names)) {
      state.SkipWithError(("the characters could not be made: " + server.Output()).c_str());
      return;
    }
    auto clients = Enter_Characters(server.Port(), accounts, names);
    if (clients.size() != accounts.size()) {
      state.SkipWithError("the characters could not enter");
      return;
    }
    for (auto& c : clients) c->SetPatience(std::chrono::seconds(10));

    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(500);
    const Clock::time_point end = start + Run_Length();
    std::vector<Typist> typists(static_cast<std::size_t>(kTypists));
    std::atomic<bool> lost{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kTypists; ++i) {
      threads.emplace_back([&, i] {
        if (!typists[static_cast<std::size_t>(i)].Type(*clients[static_cast<std::size_t>(i) + 1], i, start, end)) {
          lost = true;
        }
      });
    }
    std::vector<double> steps;
    const double cpu0 = ProcessCpuSeconds(server.Pid());
    // The walker, on this thread: east and back west, so it stays where the others are.
    ProtocolClient& walker = *clients[0];
    std::this_thread::sleep_until(start);
    while (Clock::now() < end) {
      const Clock::time_point asked = Clock::now();
      if (!Step_Answered(walker, steps.size() % 2 == 0 ? 6 : 4)) {
        lost = true;
        break;
      }
      steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
      std::this_thread::sleep_for(kStepPause);
    }
    const double cpu = ProcessCpuSeconds(server.Pid()) - cpu0;
    for (auto& t : threads) t.join();
    if (lost) {
      state.SkipWithError("an answer did not come");
      return;
    }
    Result r;
    r.steps = steps;
    r.seconds = std::chrono::duration<double>(end - start).count();
    r.cpu = cpu;
    for (const Typist& t : typists) {
      r.typed += t.typed;
      r.answered += t.answered;
      r.refused += t.refused;
    }
    if (r.answered == 0) {
      state.SkipWithError(("no password change of " + std::to_string(r.typed) + " was answered").c_str());
      return;
    }
    state.SetIterationTime(r.seconds);
    state.counters["move_p50_ms"] = At(r.steps, 0.50);
    state.counters["move_p99_ms"] = At(r.steps, 0.99);
    state.counters["move_max_ms"] = At(r.steps, 1.0);
    state.counters["moves_per_s"] = static_cast<double>(r.steps.size()) / r.seconds;
    state.counters["changes_per_s"] = r.answered / r.seconds;
    g_result = std::move(r);
    for (auto& c : clients) c->Disconnect();
  }
}

BENCHMARK(BM_MovesWhilePasswordsChange)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Result& r = g_result;
  if (r.seconds > 0) {
    std::printf(
        "\n%d players typing %s once a second for %.0f s, server on cores %s: %d changes typed, %d "
        "answered (%.1f a second), %d refused as still under way, %d dropped unanswered; server CPU %.1f %% "
        "of a core\n",
        kTypists, Command().c_str(), r.seconds, Env_Or("TM_PASSWORD_CPUS", "0,1").c_str(), r.typed, r.answered,
        r.answered / r.seconds, r.refused, r.typed - r.answered - r.refused, 100.0 * r.cpu / r.seconds);
    std::printf("  walker: %zu moves answered (%.1f a second), p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", r.steps.size(),
                static_cast<double>(r.steps.size()) / r.seconds, At(r.steps, 0.50), At(r.steps, 0.99),
                At(r.steps, 1.0));
  }
  benchmark::Shutdown();
  return 0;
}
