// What the whole-server benchmarks share: the server process's CPU time and a
// round of clients that each run their visit on a thread of their own.
#pragma once

#include <sys/types.h>

#include <functional>

// CPU seconds (user + system) the process has used so far, from /proc.
double ProcessCpuSeconds(pid_t pid);

struct ClientRound {
  bool allOk = false;      // every visit answered true
  double seconds = 0;      // wall time of the round
  double cpuSeconds = 0;   // CPU time the server spent in it
};

// Runs visit(0) .. visit(clients - 1) at once, one thread each, and measures the round.
ClientRound RunClientRound(int clients, pid_t server, const std::function<bool(int)>& visit);
