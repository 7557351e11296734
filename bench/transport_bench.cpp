// The receive path of the real server under 100 loopback clients, next to a
// bare echo over the platform's socket array, measured in one run.
//
// Server: the `server` binary on the demo world. Each client completes the
// handshake and logs on to an account of its own, then sends a run of framed
// logon messages (taken, checked and ignored once logged on, each with its
// check byte and checksum) and ends with a message no client may send, so the
// server closes the connection once it has handled everything before it. Echo: a process that
// runs the platform's socket array and sends every byte back; each client
// sends the same number of bytes and waits for all of them to return.
//
// Reported per benchmark: messages per second (wall time from the first byte
// sent to the last connection done) and the serving process's CPU per message.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/sockets.h"
#include "protocol/messages/handshake_messages.h"
#include "testkit/bench_support.h"
#include "testkit/protocol_client.h"
#include "testkit/server_process.h"

namespace {

const int kClients = Bench_Size(100, 2);
const int kMessagesPerClient = Bench_Size(10000, 100);
constexpr std::size_t kFrameBytes = 142 + 2;  // a framed pktLogon

using Clock = std::chrono::steady_clock;

std::string Address(int i) { return "127.0.4." + std::to_string(i + 1); }

struct Load {
  int fd = -1;
  std::vector<std::uint8_t> out;
  std::size_t sent = 0;
  std::size_t echoExpected = 0;  // bytes to read back; 0: wait for the close
  std::size_t received = 0;
  bool done = false;
};

// Drives every connection until each has sent all its bytes and has either
// read back its echo or seen the server close it. False on a failure.
bool Drive(std::vector<Load>& loads) {
  for (Load& l : loads) ::fcntl(l.fd, F_SETFL, ::fcntl(l.fd, F_GETFL) | O_NONBLOCK);
  std::vector<std::uint8_t> sink(256 * 1024);
  std::size_t open = loads.size();
  const auto deadline = Clock::now() + std::chrono::seconds(120);
  std::vector<pollfd> polls(loads.size());
  while (open > 0) {
    if (Clock::now() > deadline) return false;
    for (std::size_t i = 0; i < loads.size(); ++i) {
      const Load& l = loads[i];
      polls[i] = {l.done ? -1 : l.fd, static_cast<short>(POLLIN | (l.sent < l.out.size() ? POLLOUT : 0)), 0};
    }
    if (::poll(polls.data(), polls.size(), 1000) < 0) return false;
    for (std::size_t i = 0; i < loads.size(); ++i) {
      Load& l = loads[i];
      if (l.done) continue;
      if ((polls[i].revents & POLLOUT) && l.sent < l.out.size()) {
        const ssize_t n = ::send(l.fd, l.out.data() + l.sent, l.out.size() - l.sent, MSG_NOSIGNAL);
        if (n > 0) l.sent += static_cast<std::size_t>(n);
      }
      if (polls[i].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t n = ::recv(l.fd, sink.data(), sink.size(), 0);
        if (n > 0) l.received += static_cast<std::size_t>(n);
        const bool closed = n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR);
        if (closed && l.echoExpected > 0 && l.received < l.echoExpected) return false;
        if (closed || (l.echoExpected > 0 && l.received >= l.echoExpected)) {
          l.done = true;
          --open;
        }
      }
    }
  }
  for (Load& l : loads) ::close(l.fd);
  return true;
}

struct Figures {
  double messages = 0;
  double seconds = 0;
  double cpu = 0;
};

void Report(benchmark::State& state, const Figures& f) {
  state.counters["msgs_per_s"] = f.messages / f.seconds;
  state.counters["cpu_us_per_msg"] = f.cpu * 1e6 / f.messages;
}

Figures g_server;
Figures g_echo;

ServerProcess& Server() {
  static std::unique_ptr<ServerProcess> server = [] {
    auto s = std::make_unique<ServerProcess>();
    s->UseDemoContent();
    for (int attempt = 0; attempt < 5; ++attempt) {  // another program may take the chosen port first
      s->Start({"--yes"});
      if (s->WaitForOutput("Server ready...")) return s;
      s->WaitForExit(std::chrono::seconds(10));
    }
    std::fprintf(stderr, "the server did not start:\n%s", s->Output().c_str());
    return s;
  }();
  return *server;
}

void BM_ServerFramedMessages(benchmark::State& state) {
  ServerProcess& server = Server();
  pktLogon logon;
  logon.UserName("BENCH");
  const auto message = logon.GetData();
  static bool accountsMade = false;
  for (auto _ : state) {
    std::vector<std::unique_ptr<ProtocolClient>> clients;
    std::vector<Load> loads(kClients);
    for (int i = 0; i < kClients; ++i) {
      auto c = std::make_unique<ProtocolClient>();
      if (!c->Connect(server.Port(), Address(i)) || !c->HandshakeAndInfo2()) {
        state.SkipWithError(("handshake failed: " + c->LastError()).c_str());
        return;
      }
      if (c->Logon("BENCH" + std::to_string(i), "pw", !accountsMade).reply != 255) {
        state.SkipWithError("logon refused");
        return;
      }
      Load& l = loads[static_cast<std::size_t>(i)];
      l.out.reserve(kMessagesPerClient * kFrameBytes + 4);
      for (int m = 0; m < kMessagesPerClient; ++m) c->Framing().AppendFrame(message, l.out);
      c->Framing().AppendFrame(clsPktClientList().GetData(), l.out);  // no client may send it: closes
      clients.push_back(std::move(c));
    }
    accountsMade = true;
    for (int i = 0; i < kClients; ++i) loads[static_cast<std::size_t>(i)].fd = ::dup(clients[static_cast<std::size_t>(i)]->Fd());
    const double cpu0 = ProcessCpuSeconds(server.Pid());
    const auto t0 = Clock::now();
    if (!Drive(loads)) {
      state.SkipWithError("the server run failed");
      return;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const double cpu = ProcessCpuSeconds(server.Pid()) - cpu0;
    state.SetIterationTime(seconds);
    g_server.messages += kClients * kMessagesPerClient;
    g_server.seconds += seconds;
    g_server.cpu += cpu;
  }
  if (server.Output().find("WARNING") != std::string::npos) state.SkipWithError("the server rejected a trailer");
  Report(state, g_server);
}

// The echo process: the platform's socket array, every byte straight back.
class Echo final : public platform::SocketEvents {
 public:
  void ConnectionRequest(int, std::int32_t id) override {
    for (int i = 1; i < platform::kSocketCount; ++i) {
      if (platform::State(i) == platform::SocketState::Closed) {
        platform::Accept(i, id);
        return;
      }
    }
  }
  void DataArrival(int index, std::int32_t bytesTotal) override {
    const auto bytes = platform::Read(index, static_cast<std::size_t>(bytesTotal));
    platform::Send(index, bytes);
  }
  void Close(int index) override { platform::Close(index); }
  void Error(int index, std::int16_t, const std::string&) override { platform::Close(index); }
};

struct EchoProcess {
  pid_t pid = -1;
  int port = 0;
  ~EchoProcess() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

EchoProcess& EchoServer() {
  static EchoProcess echo = [] {
    EchoProcess e;
    int ports[2];
    if (::pipe(ports) != 0) return e;
    e.pid = ::fork();
    if (e.pid == 0) {
      static Echo events;
      platform::Sockets_Init();
      platform::SetSocketBufferCaps(platform::kDefaultInputCap, 64 * 1024 * 1024);
      SetSocketEvents(&events);
      platform::Listen(0, "127.0.0.1");
      const int port = platform::LocalPort(platform::kListenSocket);
      (void)!::write(ports[1], &port, sizeof port);
      platform::RunEventLoop();
      ::_exit(0);
    }
    (void)!::read(ports[0], &e.port, sizeof e.port);
    ::close(ports[0]);
    ::close(ports[1]);
    return e;
  }();
  return echo;
}

int ConnectTo(int port, const std::string& from) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void BM_BareEcho(benchmark::State& state) {
  EchoProcess& echo = EchoServer();
  for (auto _ : state) {
    std::vector<Load> loads(kClients);
    for (int i = 0; i < kClients; ++i) {
      Load& l = loads[static_cast<std::size_t>(i)];
      l.fd = ConnectTo(echo.port, Address(i));
      if (l.fd < 0) {
        state.SkipWithError("cannot reach the echo");
        return;
      }
      l.out.assign(kMessagesPerClient * kFrameBytes, 0x5A);
      l.echoExpected = l.out.size();
    }
    const double cpu0 = ProcessCpuSeconds(echo.pid);
    const auto t0 = Clock::now();
    if (!Drive(loads)) {
      state.SkipWithError("the echo run failed");
      return;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(seconds);
    g_echo.messages += kClients * kMessagesPerClient;
    g_echo.seconds += seconds;
    g_echo.cpu += ProcessCpuSeconds(echo.pid) - cpu0;
  }
  Report(state, g_echo);
}

BENCHMARK(BM_BareEcho)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Bench_Iterations(3));
BENCHMARK(BM_ServerFramedMessages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Bench_Iterations(3));

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (g_server.seconds > 0 && g_echo.seconds > 0) {
    const double server = g_server.messages / g_server.seconds;
    const double echo = g_echo.messages / g_echo.seconds;
    std::printf("\nserver: %.0f msgs/s, %.2f us CPU/msg; echo: %.0f msgs/s, %.2f us CPU/msg; server/echo = %.2f\n",
                server, g_server.cpu * 1e6 / g_server.messages, echo, g_echo.cpu * 1e6 / g_echo.messages,
                server / echo);
  }
  benchmark::Shutdown();
  return 0;
}
