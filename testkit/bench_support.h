// What the benchmarks share: the smoke run, the server process's CPU time and
// a round of clients that each run their visit on a thread of their own.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>

// A smoke run: the environment variable TM_BENCH_SMOKE is set and not "0"
// (scripts/bench_smoke sets it). Each benchmark then runs once at its smallest
// size, so a broken one is caught the day it breaks: its own checks still
// apply, its figures mean nothing.
bool Bench_Smoke();
// n iterations in a measured run, 1 in a smoke run.
std::int64_t Bench_Iterations(std::int64_t n);
// The least time of a measured run, in seconds; in a smoke run so short that
// one iteration ends it.
double Bench_Min_Time(double seconds);
// The size of a measured run, or the smoke run's.
int Bench_Size(int measured, int smoke);

// CPU seconds (user + system) the process has used so far, from /proc.
double ProcessCpuSeconds(pid_t pid);

struct ClientRound {
  bool allOk = false;      // every visit answered true
  double seconds = 0;      // wall time of the round
  double cpuSeconds = 0;   // CPU time the server spent in it
};

// Runs visit(0) .. visit(clients - 1) at once, one thread each, and measures the round.
ClientRound RunClientRound(int clients, pid_t server, const std::function<bool(int)>& visit);
