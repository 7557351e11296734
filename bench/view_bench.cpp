// One step of a character among 100 characters who all see each other: the
// move check, the newly visible column to the mover and the mover's location
// to every viewer. The mover walks one cell right and back. Messages go to a
// counting tap instead of sockets, so the figure is the world's own cost.
// Also measured: a whole view window with its figures and items.
//
// The same steps also go through the real socket array to 100 loopback
// clients that read everything: a lone step (one loop turn, one send per
// viewer) and a crowd, where all 100 characters step in one loop turn as when
// their requests arrive together in a busy town, so each connection gets the
// output of 100 steps in one send. Server CPU is the benchmark thread's own
// CPU time (the clients read on a thread of their own); the crowd is measured
// against the counting tap on the same steps, and the ratio is printed.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "core/transport/send.h"
#include "platform/event_loop.h"
#include "platform/sockets.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/moves/move_check.h"
#include "world/view/line_update.h"
#include "world/view/view_window.h"

namespace {

constexpr int kX = 100, kY = 100;
constexpr int kCrowd = 100;
constexpr int kRight = 6, kLeft = 4;  // the step codes of a step east and west

// The mover in slot 1 at (100, 100), 99 others filling his window around the
// cell he steps to, and an item on every cell without a figure.
void Populate(SmallWorld& world) {
  world.Character(1, 1, kX, kY, 0, "Mover");
  std::int16_t slot = 2;
  for (int x = kX - 7; x <= kX + 7 && slot <= 100; ++x) {
    for (int y = kY - 6; y <= kY + 6 && slot <= 100; ++y) {
      if ((x == kX || x == kX + 1) && y == kY) continue;
      world.Character(slot, slot, x, y, 0, "Watcher");
      ++slot;
    }
  }
  for (int x = kX - 8; x <= kX + 9; ++x) {
    for (int y = kY - 7; y <= kY + 7; ++y) world.Item(1, x, y);
  }
}

void Step(std::int16_t slot, int toX, int code) {
  PlayerRecord& p = PlayerAt(slot);
  if (modWorld_Move_Player(slot, p.Xpos, p.Ypos, 0, static_cast<std::int16_t>(toX), p.Ypos, 0, 0) == 0) std::abort();
  p.OldXpos = p.Xpos;
  p.OldYpos = p.Ypos;
  p.OldZpos = p.Zpos;
  p.Xpos = static_cast<std::int16_t>(toX);
  modWorld_Send_Line_Update(slot, slot, static_cast<std::int16_t>(code));
}

// One iteration is one step, alternately right and back.
void StepRightOrBack(bool& right) {
  if (right) {
    Step(1, kX + 1, kRight);
  } else {
    Step(1, kX, kLeft);
  }
  right = !right;
}

// The crowd: a block of 10 x 10 characters on distinct cells around (100, 100),
// the column east of it free. Each row steps east from its eastern end (every
// character onto the cell just left free), then west from its western end.
constexpr int kBlockWest = kX - 5, kBlockNorth = kY - 5;

void PopulateCrowd(SmallWorld& world) {
  for (int i = 0; i < kCrowd; ++i) {
    const auto slot = static_cast<std::int16_t>(i + 1);
    world.Character(slot, slot, kBlockWest + i % 10, kBlockNorth + i / 10, 0, "Walker");
  }
  for (int x = kX - 8; x <= kX + 9; ++x) {
    for (int y = kY - 7; y <= kY + 7; ++y) world.Item(1, x, y);
  }
}

void CrowdSteps(bool& east) {
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 10; ++col) {
      const int c = east ? 9 - col : col;
      const auto slot = static_cast<std::int16_t>(row * 10 + c + 1);
      Step(slot, PlayerAt(slot).Xpos + (east ? 1 : -1), east ? kRight : kLeft);
    }
  }
  east = !east;
}

double ThreadCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// 100 loopback clients on sockets 1..100 of the socket array, read by one
// thread that takes everything as it comes.
class LoopbackClients final : public platform::SocketEvents {
 public:
  bool Open() {
    platform::EventLoop_Init();
    platform::Sockets_Init();
    platform::SetSocketEvents(this);
    platform::Listen(0, "127.0.0.1");
    const std::uint16_t port = platform::LocalPort(platform::kListenSocket);
    for (int i = 0; i < kCrowd; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in to{};
      to.sin_family = AF_INET;
      to.sin_port = htons(port);
      to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return false;
      fds_.push_back(fd);
    }
    if (!platform::RunEventLoopUntil([this] { return accepted_ == kCrowd; }, std::chrono::seconds(10))) return false;
    reader_ = std::thread([this] { ReadAll(); });
    return true;
  }

  ~LoopbackClients() override {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    for (int i = 1; i <= kCrowd; ++i) platform::Close(i);
    platform::Close(platform::kListenSocket);
    platform::SetSocketEvents(nullptr);
    for (int fd : fds_) ::close(fd);
  }
  LoopbackClients() = default;
  LoopbackClients(const LoopbackClients&) = delete;
  LoopbackClients& operator=(const LoopbackClients&) = delete;

  // Runs the loop until every socket has handed its output to the system.
  static bool Drain() {
    return platform::RunEventLoopUntil(
        [] {
          for (int i = 1; i <= kCrowd; ++i) {
            if (platform::OutputWaiting(i) != 0) return false;
          }
          return true;
        },
        std::chrono::seconds(10));
  }

  long long BytesRead() const { return read_; }

  void ConnectionRequest(int, std::int32_t id) override {
    if (accepted_ < kCrowd) platform::Accept(++accepted_, id);
  }
  void DataArrival(int, std::int32_t) override {}
  void Close(int) override {}
  void Error(int, std::int16_t, const std::string&) override {}

 private:
  void ReadAll() {
    std::vector<pollfd> polls;
    for (int fd : fds_) polls.push_back({fd, POLLIN, 0});
    std::vector<std::uint8_t> sink(256 * 1024);
    while (!stop_) {
      if (::poll(polls.data(), polls.size(), 10) <= 0) continue;
      for (const pollfd& p : polls) {
        if (!(p.revents & POLLIN)) continue;
        const ssize_t n = ::recv(p.fd, sink.data(), sink.size(), MSG_DONTWAIT);
        if (n > 0) read_ += n;
      }
    }
  }

  std::vector<int> fds_;
  int accepted_ = 0;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> read_{0};
};

struct PerStep {
  double cpu = 0;
  double steps = 0;
  double PerStepMicros() const { return steps > 0 ? cpu * 1e6 / steps : 0; }
};
PerStep g_loneTap, g_loneSockets, g_crowdTap, g_crowdSockets;

void BM_StepAmong100(benchmark::State& state) {
  SmallWorld world(200);
  ScriptedRandom draws{0.5};
  world.CountOnly();
  Populate(world);
  bool right = true;
  const double cpu0 = ThreadCpuSeconds();
  for (auto _ : state) StepRightOrBack(right);
  g_loneTap = {ThreadCpuSeconds() - cpu0, static_cast<double>(state.iterations())};
  state.counters["messages/step"] =
      benchmark::Counter(static_cast<double>(world.Count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepAmong100)->Unit(benchmark::kMicrosecond);

// The lone step through the sockets: one loop turn per step, so one send per viewer.
void BM_StepAmong100Sockets(benchmark::State& state) {
  SmallWorld world(200);
  ScriptedRandom draws{0.5};
  Populate(world);
  SetSendTap(nullptr);
  LoopbackClients clients;
  if (!clients.Open()) {
    state.SkipWithError("the loopback clients could not connect");
    return;
  }
  bool right = true;
  double cpu = 0;
  for (auto _ : state) {
    const double cpu0 = ThreadCpuSeconds();
    StepRightOrBack(right);
    if (!LoopbackClients::Drain()) {
      state.SkipWithError("the output did not drain");
      return;
    }
    cpu += ThreadCpuSeconds() - cpu0;
  }
  g_loneSockets = {cpu, static_cast<double>(state.iterations())};
  state.counters["cpu_us/step"] = g_loneSockets.PerStepMicros();
  state.counters["bytes/step"] =
      benchmark::Counter(static_cast<double>(clients.BytesRead()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepAmong100Sockets)->Unit(benchmark::kMicrosecond);

// One iteration is a round of 100 steps, one by every character of the crowd.
void BM_CrowdSteps(benchmark::State& state) {
  SmallWorld world(200);
  ScriptedRandom draws{0.5};
  world.CountOnly();
  PopulateCrowd(world);
  bool east = true;
  const double cpu0 = ThreadCpuSeconds();
  for (auto _ : state) CrowdSteps(east);
  g_crowdTap = {ThreadCpuSeconds() - cpu0, static_cast<double>(state.iterations()) * kCrowd};
  state.counters["cpu_us/step"] = g_crowdTap.PerStepMicros();
  state.counters["messages/step"] =
      benchmark::Counter(static_cast<double>(world.Count()) / g_crowdTap.steps);
}
BENCHMARK(BM_CrowdSteps)->Unit(benchmark::kMicrosecond);

// The crowd's round in one loop turn through the sockets: one send per connection.
void BM_CrowdStepsSockets(benchmark::State& state) {
  SmallWorld world(200);
  ScriptedRandom draws{0.5};
  PopulateCrowd(world);
  SetSendTap(nullptr);
  LoopbackClients clients;
  if (!clients.Open()) {
    state.SkipWithError("the loopback clients could not connect");
    return;
  }
  bool east = true;
  double cpu = 0;
  double flushCpu = 0;  // the loop turn that hands the output to the system
  for (auto _ : state) {
    const double cpu0 = ThreadCpuSeconds();
    CrowdSteps(east);
    const double cpu1 = ThreadCpuSeconds();
    if (!LoopbackClients::Drain()) {
      state.SkipWithError("the output did not drain");
      return;
    }
    const double cpu2 = ThreadCpuSeconds();
    cpu += cpu2 - cpu0;
    flushCpu += cpu2 - cpu1;
  }
  g_crowdSockets = {cpu, static_cast<double>(state.iterations()) * kCrowd};
  state.counters["cpu_us/step"] = g_crowdSockets.PerStepMicros();
  state.counters["flush_us/step"] = flushCpu * 1e6 / g_crowdSockets.steps;
  state.counters["bytes/step"] =
      benchmark::Counter(static_cast<double>(clients.BytesRead()) / g_crowdSockets.steps);
}
BENCHMARK(BM_CrowdStepsSockets)->Unit(benchmark::kMicrosecond);

void BM_WholeWindow(benchmark::State& state) {
  SmallWorld world(200);
  world.CountOnly();
  Populate(world);
  for (auto _ : state) modWorld_Send_Map(1, kX, kY, 0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (g_loneTap.steps > 0 && g_loneSockets.steps > 0) {
    std::printf("\nlone step: tap %.2f us CPU, sockets %.2f us CPU; sockets/tap = %.2f\n", g_loneTap.PerStepMicros(),
                g_loneSockets.PerStepMicros(), g_loneSockets.PerStepMicros() / g_loneTap.PerStepMicros());
  }
  if (g_crowdTap.steps > 0 && g_crowdSockets.steps > 0) {
    std::printf("crowd of %d: tap %.2f us CPU/step, sockets %.2f us CPU/step; sockets/tap = %.2f\n", kCrowd,
                g_crowdTap.PerStepMicros(), g_crowdSockets.PerStepMicros(),
                g_crowdSockets.PerStepMicros() / g_crowdTap.PerStepMicros());
  }
  benchmark::Shutdown();
  return 0;
}
