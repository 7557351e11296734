/*
 * Shared benchmark helpers. Bench_Smoke reads the environment once, and the sizing helpers choose
 * the smoke or the measured value from it. ProcessCpuSeconds parses a process's /proc stat line.
 * RunClientRound starts one thread per client and joins them all. It reports the wall time, the
 * server's CPU time over the round, and whether every visit returned true.
 */
#include "testkit/bench_support.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

bool Bench_Smoke() {
  // A function-local static is initialised once, on the first call, so changing the variable later
  // has no effect. An unset variable, an empty value or "0" means a measured run; any other value
  // means smoke.
  static const bool smoke = [] {
    const char* v = std::getenv("TM_BENCH_SMOKE");
    return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
  }();
  return smoke;
}

std::int64_t Bench_Iterations(std::int64_t n) { return Bench_Smoke() ? 1 : n; }

double Bench_Min_Time(double seconds) { return Bench_Smoke() ? 1e-6 : seconds; }

int Bench_Size(int measured, int smoke) { return Bench_Smoke() ? smoke : measured; }

double ProcessCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  // The command name may hold blanks; the fields after it are counted from its closing bracket.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string skip;
  // Eleven reads skip fields 3..13, leaving utime (field 14) and stime (field 15) in clock ticks:
  // 250 ticks at 100 per second give 2.5 seconds.
  for (int i = 3; i < 14; ++i) fields >> skip;
  double utime = 0;
  double stime = 0;
  fields >> utime >> stime;
  return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

ClientRound RunClientRound(int clients, pid_t server, const std::function<bool(int)>& visit) {
  std::vector<std::thread> threads;
  // char rather than vector<bool>, so each thread writes its own byte and never a word it shares
  // with other flags.
  std::vector<char> ok(static_cast<std::size_t>(clients), 0);
  const double cpu0 = ProcessCpuSeconds(server);
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < clients; ++i) {
    // The captures by reference stay valid because every thread is joined before the function
    // returns; i is copied.
    threads.emplace_back([&, i] { ok[static_cast<std::size_t>(i)] = visit(i) ? 1 : 0; });
  }
  for (auto& t : threads) t.join();
  ClientRound round;
  round.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The second reading comes after every join, so it covers the whole round, including anything
  // else the server did meanwhile.
  round.cpuSeconds = ProcessCpuSeconds(server) - cpu0;
  round.allOk = true;
  for (char o : ok) round.allOk = round.allOk && o != 0;
  return round;
}
