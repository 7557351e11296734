// Play as players feel it, saves included: the real `server` binary (the
// operator's build, no test controls) on the demo world at MAPSIZE 2000 with
// 100 clients playing over loopback, and the console's "save" typed every
// 25 s, as an operator types it.
//
// Each client comes from a loopback address of its own, makes its account and
// character through the protocol, enters, and then plays: a step every half
// second (the move request, timed to its answering event), and now and then
// a line of local chat, an item move (readying the starter dagger and taking
// it off again) or an attack on another character. Between its steps it reads
// everything the server sends, as a real client does, so an answer's time is
// the server's and not a full socket's.
//
// Reported: the step-answer latency (p50, p99, max) of the steps near a save
// (asked or answered within 5 s after a save was typed) and of the others. The
// target for the whole server: p99 under 5 ms and no answer at 50 ms or more,
// near saves and away from them.
//
// TM_PLAY_SIMRULES=1 plays with the simulation layers on (SIMRULES: ground
// water, air water and rain, on the world the generator makes at start).
// TM_PLAY_ALL_DUE=1 runs the test build's server (the same code with its test
// controls) and, every 20 s from 20 s on, sets its tick counter so that the
// next world tick is the one in which every pass falls due (once in 48 hours
// otherwise); the answers within 5 s after one are reported on their own line.
//
// TM_PLAY_WET=1 (with TM_PLAY_SIMRULES) plays on a laid wet world instead:
// the generator's world, saved at the first start, gets water laid on a
// quarter of the map (blocks of 40 cells, 3 to 11 deep, clear of the
// newcomers' island where the players enter), ground water everywhere and
// rain in every tenth sector of the air; the server is then started again
// on it. That water runs downhill for the whole run: the heaviest water pass
// a world meets.
//
// TM_PLAY_SECONDS sets the measured run's length (default 120 s: saves at 10,
// 35, 60, 85 and 110 s); TM_PLAY_SERVER names another server binary (one kept
// from an earlier build, to compare); TM_PLAY_TRACE=1 lists the slow answers (=N: those of N ms or
// more). A smoke run is a small world, three clients and a
// save within three seconds.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "protocol/messages/effect_messages.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/map_messages.h"
#include "protocol/messages/stats_messages.h"
#include "testkit/bench_support.h"
#include "testkit/protocol_client.h"
#include "testkit/server_process.h"
#include "testkit/temp_folder.h"
#include "testkit/world_entry.h"

namespace {

using Clock = std::chrono::steady_clock;

const int kSide = Bench_Size(2000, 200);
const int kClients = Bench_Size(100, 3);
const auto kStepEvery = std::chrono::milliseconds(500);
const auto kNearSave = std::chrono::seconds(5);

bool Flag(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && std::atoi(v) > 0;
}

std::chrono::milliseconds Run_Length() {
  if (Bench_Smoke()) return std::chrono::milliseconds(3000);
  const char* v = std::getenv("TM_PLAY_SECONDS");
  const int seconds = v != nullptr ? std::max(10, std::atoi(v)) : 120;
  return std::chrono::seconds(seconds);
}
// The first save once play has settled, then one every interval.
std::chrono::milliseconds First_Save() {
  return Bench_Smoke() ? std::chrono::milliseconds(1000) : std::chrono::seconds(10);
}
std::chrono::milliseconds Save_Every() {
  return Bench_Smoke() ? std::chrono::milliseconds(60000) : std::chrono::seconds(25);
}

constexpr std::int16_t kDagger = 3;  // STARTERITEM=3 of the demo world
constexpr int kWeaponSpot = 55;      // MoveType readying into the weapon spot
constexpr int kUnarmOffset = 100;    // MoveType taking out of that spot

std::string Address(int i) { return "127.0.7." + std::to_string(i + 1); }
std::string Account(int i) { return "Play" + std::to_string(i); }
std::string Character(int i) {
  return "Player" + std::string(1, static_cast<char>('A' + i / 26)) + std::string(1, static_cast<char>('A' + i % 26));
}

// The demo content at the benchmark's map size, on the operator's binary.
// Whether a save ended after the server got ready, waiting up to patience for one.
bool Saved_After_Ready(ServerProcess& server, std::chrono::milliseconds patience) {
  const auto end = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const std::string out = server.Output();
    const std::size_t ready = out.find("Server ready...");
    if (ready != std::string::npos && out.find("World saved", ready) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void Set_Map_Size(const std::string& ini, int side) {
  std::ifstream in(ini, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string s = text.str();
  const std::string key = "\nMAPSIZE=";
  const std::size_t at = s.find(key);
  if (at == std::string::npos) {
    s += "\nMAPSIZE=" + std::to_string(side) + "\n";
  } else {
    const std::size_t end = s.find('\n', at + 1);
    s.replace(at + 1, end - at - 1, "MAPSIZE=" + std::to_string(side));
  }
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << s;
}

// The layer file name in the folder, as its cells of type T; empty when missing or not of side * side cells.
template <class T>
std::vector<T> Read_Layer(const std::string& path, std::size_t cells) {
  std::ifstream in(path, std::ios::binary);
  std::vector<T> layer(cells);
  in.read(reinterpret_cast<char*>(layer.data()), static_cast<std::streamsize>(cells * sizeof(T)));
  if (!in || in.peek() != std::char_traits<char>::eof()) return {};
  return layer;
}

template <class T>
void Write_Layer(const std::string& path, const std::vector<T>& layer) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(layer.data()), static_cast<std::streamsize>(layer.size() * sizeof(T)));
}

// Lays the wet world on the saved one (see TM_PLAY_WET); false where a layer is not as expected.
bool Lay_Wet_World(TempFolder& folder, int side) {
  const std::size_t n = static_cast<std::size_t>(side) + 1;
  std::vector<std::uint8_t> water = Read_Layer<std::uint8_t>(folder.File("surfacewater.map"), n * n);
  std::vector<std::uint8_t> ground = Read_Layer<std::uint8_t>(folder.File("groundwater.map"), n * n);
  const std::size_t sectors = static_cast<std::size_t>(std::lround(side / 20.0 - 1)) + 1;
  std::vector<std::uint8_t> rain = Read_Layer<std::uint8_t>(folder.File("airrain.map"), sectors * sectors);
  std::vector<std::int16_t> air = Read_Layer<std::int16_t>(folder.File("airwater.map"), sectors * sectors);
  if (water.empty() || ground.empty() || rain.empty() || air.empty()) return false;
  constexpr std::size_t kIsland = 250;  // the players enter about (100, 100)
  for (std::size_t y = 1; y + 1 < n; ++y) {
    for (std::size_t x = 1; x + 1 < n; ++x) {
      const std::size_t i = x + n * y;
      ground[i] = static_cast<std::uint8_t>((x * y) % 30);
      if ((x < kIsland && y < kIsland) || (x / 40 + y / 40) % 4 != 0) continue;
      water[i] = std::max(water[i], static_cast<std::uint8_t>(3 + (x + y) % 9));
    }
  }
  for (std::size_t k = 0; k < rain.size(); ++k) {
    rain[k] = k % 10 == 0 ? 1 : 0;
    air[k] = 5000;
  }
  Write_Layer(folder.File("surfacewater.map"), water);
  Write_Layer(folder.File("groundwater.map"), ground);
  Write_Layer(folder.File("airrain.map"), rain);
  Write_Layer(folder.File("airwater.map"), air);
  return true;
}

struct Step {
  Clock::time_point asked;
  Clock::time_point answered;
};

// One player: its connection, what it knows of its pack, and its steps.
class Player {
 public:
  explicit Player(int i) : i_(i), random_(static_cast<unsigned>(1000 + i)) {}

  bool Enter(int port) {
    client_ = std::make_unique<ProtocolClient>(std::chrono::seconds(60));
    if (!client_->Connect(port, Address(i_)) || !client_->HandshakeAndInfo2()) return Fail("handshake");
    if (client_->Logon(Account(i_), "pw", true).reply != 255) return Fail("logon");
    if (!client_->Receive()) return Fail("online count");
    if (!Create_Character(*client_, Character(i_))) return Fail("character");
    std::vector<ProtocolClient::Incoming> seen;
    if (!Enter_World(*client_, Character(i_), &seen)) return Fail("entry");
    for (const auto& in : seen) Note(in);
    return true;
  }

  // Plays until end; false when the server stopped answering.
  bool Play(Clock::time_point start, Clock::time_point end) {
    // The clients' steps are spread over the half second.
    Clock::time_point next = start + kStepEvery * i_ / kClients;
    while (next < end) {
      if (!Drain_Until(next)) return Fail("reading between steps");
      if (!Timed_Step()) return Fail("step answer");
      Other_Action();
      next += kStepEvery;
    }
    return true;
  }

  const std::vector<Step>& Steps() const { return steps_; }
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& what) {
    error_ = Character(i_) + ": " + what + (client_ ? " (" + client_->LastError() + ")" : "");
    return false;
  }

  // What a client keeps of the messages: where its dagger lies in its pack.
  void Note(const ProtocolClient::Incoming& in) {
    if (in.id != 19) return;
    const auto m = in.As<clsPktItemLocation>();
    if (m.ItemID() == kDagger && m.spot() == 2) dagger_ = static_cast<std::int32_t>(m.Index());
  }

  // Reads whatever comes in until the time of the next step.
  bool Drain_Until(Clock::time_point until) {
    for (;;) {
      if (client_->Buffered()) {
        const auto in = client_->Receive();
        if (!in) return false;
        Note(*in);
        continue;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) return true;
      pollfd p{client_->Fd(), POLLIN, 0};
      const int ready = ::poll(&p, 1, static_cast<int>(left));
      if (ready < 0) return false;
      if (ready == 0) return true;
      const auto in = client_->Receive();
      if (!in) return false;
      Note(*in);
    }
  }

  bool Timed_Step() {
    clsPktMovePlayer move;
    static constexpr int kDirections[] = {1, 2, 3, 4, 6, 7, 8, 9};  // the keypad without its middle
    move.Direction(kDirections[random_() % 8]);
    move.ViewOffset(5);
    const Clock::time_point asked = Clock::now();
    client_->Send(move);
    for (;;) {
      const auto in = client_->Receive();
      if (!in) return false;
      Note(*in);
      if (in->id == 33 && in->As<clsPktEvent>().EventValue() == 0) break;
    }
    steps_.push_back({asked, Clock::now()});
    return true;
  }

  // Now and then something besides the step: chat, an item move or an attack.
  void Other_Action() {
    const unsigned roll = random_() % 100;
    if (roll < 5) {
      client_->SendText(Character(i_) + " says hello to everyone near " + std::to_string(steps_.size()));
    } else if (roll < 15) {
      clsPktMoveItem m;
      if (armed_) {
        m.MoveType(kWeaponSpot + kUnarmOffset);
        m.iIndex(0);
        armed_ = false;
      } else if (dagger_ > 0) {
        m.MoveType(kWeaponSpot);
        m.iIndex(dagger_);
        dagger_ = 0;
        armed_ = true;
      } else {
        return;
      }
      client_->Send(m);
    } else if (roll < 20) {
      clsPktAttack a;
      a.pIndex(static_cast<int>(random_() % static_cast<unsigned>(kClients)) + 1);
      client_->Send(a);
    }
  }

  int i_;
  std::mt19937 random_;
  std::unique_ptr<ProtocolClient> client_;
  std::vector<Step> steps_;
  std::int32_t dagger_ = 0;
  bool armed_ = false;
  std::string error_;
};

struct Figures {
  std::size_t count = 0;
  double p50 = 0;
  double p99 = 0;
  double max = 0;
  std::size_t at50 = 0;  // answers that took 50 ms or more
};

Figures Figures_Of(std::vector<double> ms) {
  Figures f;
  f.count = ms.size();
  if (ms.empty()) return f;
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
  };
  f.p50 = at(0.50);
  f.p99 = at(0.99);
  f.max = ms.back();
  f.at50 = static_cast<std::size_t>(std::count_if(ms.begin(), ms.end(), [](double v) { return v >= 50; }));
  return f;
}

Figures g_near;
Figures g_away;
Figures g_tick;
int g_all_due = 0;
int g_saves = 0;
double g_cpu = 0;
double g_seconds = 0;

void BM_Play(benchmark::State& state) {
  for (auto _ : state) {
    ServerProcess server;
    const char* binary = std::getenv("TM_PLAY_SERVER");
    const bool allDue = Flag("TM_PLAY_ALL_DUE");
    // The test build's server is this build's too (Release here): only its test controls differ.
    if (binary != nullptr && *binary != '\0')
      server.UseBinary(binary);
    else if (!allDue)
      server.UseBinary(ServerProcess::ReleaseBinary());
    server.UseDemoContent();
    Set_Map_Size(server.Folder().File("world.ini"), kSide);
    if (Flag("TM_PLAY_SIMRULES")) std::ofstream(server.Folder().File("world.ini"), std::ios::app) << "\nSIMRULES\n";
    if (!server.StartReady({"--yes"}, std::chrono::minutes(5))) {
      state.SkipWithError(("the server did not start: " + server.Output()).c_str());
      return;
    }
    if (Flag("TM_PLAY_WET")) {
      // The world made at start was saved before the server got ready.
      server.Signal(SIGKILL);
      if (!Lay_Wet_World(server.Folder(), kSide)) {
        state.SkipWithError("the saved world's layers are not as a wet world is laid on (SIMRULES?)");
        return;
      }
      if (!server.StartReady({"--yes"}, std::chrono::minutes(5))) {
        state.SkipWithError(("the server did not start on the wet world: " + server.Output()).c_str());
        return;
      }
    }
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < kClients; ++i) players.push_back(std::make_unique<Player>(i));
    // Entered a few at a time, as players come in; all at once would measure the doors.
    for (int first = 0; first < kClients; first += 10) {
      const int n = std::min(10, kClients - first);
      const ClientRound round =
          RunClientRound(n, server.Pid(), [&](int k) { return players[first + k]->Enter(server.Port()); });
      if (!round.allOk) {
        std::string why;
        for (const auto& p : players) why += p->Error().empty() ? "" : p->Error() + "; ";
        state.SkipWithError(("an entry failed: " + why).c_str());
        return;
      }
    }

    // The players entered first read what the later entries brought them (a real client reads all the
    // while; these did not while the others came in) before the timed play starts.
    const Clock::time_point start =
        Clock::now() + (Bench_Smoke() ? std::chrono::milliseconds(200) : std::chrono::seconds(5));
    const Clock::time_point end = start + Run_Length();
    std::vector<Clock::time_point> saves;
    std::vector<Clock::time_point> ticks;  // when the counter was set for an all-due tick
    std::atomic<bool> playing{true};
    std::thread typist([&] {
      Clock::time_point save = start + First_Save();
      Clock::time_point tick = allDue ? start + std::chrono::seconds(20) : end;
      for (;;) {
        const Clock::time_point at = std::min(save, tick);
        if (at >= end - std::chrono::seconds(1)) return;
        while (playing && Clock::now() < at) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!playing) return;
        if (at == save) {
          saves.push_back(Clock::now());
          server.Command("save");
          save += Save_Every();
        } else {
          ticks.push_back(Clock::now());
          server.Command("world-tick 43199");
          tick += std::chrono::seconds(20);
        }
      }
    });
    const double cpu0 = ProcessCpuSeconds(server.Pid());
    const ClientRound round =
        RunClientRound(kClients, server.Pid(), [&](int i) { return players[i]->Play(start, end); });
    playing = false;
    typist.join();
    const double cpu = ProcessCpuSeconds(server.Pid()) - cpu0;
    if (!round.allOk) {
      std::string why;
      for (const auto& p : players) why += p->Error().empty() ? "" : p->Error() + "; ";
      state.SkipWithError(("a client stopped: " + why).c_str());
      return;
    }
    // Every save typed has ended ("World saved" once per save, to every player and the log);
    // the save of the world the start made comes before the ready line.
    if (!Saved_After_Ready(server, std::chrono::seconds(60))) {
      state.SkipWithError("no save ended");
      return;
    }

    // TM_PLAY_TRACE=1: every answer of 50 ms or more (TM_PLAY_TRACE=N: of N ms or more), by when it was asked and by
    // whom: one moment for many players is the server's stall, one player again and again is that player's state.
    if (const char* trace = std::getenv("TM_PLAY_TRACE"); trace != nullptr && std::atoi(trace) > 0) {
      const int above = std::atoi(trace) == 1 ? 50 : std::atoi(trace);
      for (std::size_t i = 0; i < players.size(); ++i) {
        for (const Step& s : players[i]->Steps()) {
          const double ms = std::chrono::duration<double, std::milli>(s.answered - s.asked).count();
          if (ms < above) continue;
          std::printf("slow: at %8.3f s player %3zu %8.1f ms\n", std::chrono::duration<double>(s.asked - start).count(),
                      i, ms);
        }
      }
    }
    std::vector<double> near;
    std::vector<double> away;
    std::vector<double> nearTick;
    const auto near_one_of = [](const std::vector<Clock::time_point>& moments, const Step& s) {
      return std::any_of(moments.begin(), moments.end(),
                         [&](Clock::time_point m) { return s.answered >= m && s.asked < m + kNearSave; });
    };
    for (const auto& p : players) {
      for (const Step& s : p->Steps()) {
        const double ms = std::chrono::duration<double, std::milli>(s.answered - s.asked).count();
        if (near_one_of(ticks, s))
          nearTick.push_back(ms);
        else if (near_one_of(saves, s))
          near.push_back(ms);
        else
          away.push_back(ms);
      }
    }
    g_near = Figures_Of(near);
    g_away = Figures_Of(away);
    g_tick = Figures_Of(nearTick);
    g_all_due = static_cast<int>(ticks.size());
    g_saves = static_cast<int>(saves.size());
    g_cpu = cpu;
    g_seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(g_seconds);
    state.counters["near_p50_ms"] = g_near.p50;
    state.counters["near_p99_ms"] = g_near.p99;
    state.counters["near_max_ms"] = g_near.max;
    state.counters["away_p50_ms"] = g_away.p50;
    state.counters["away_p99_ms"] = g_away.p99;
    state.counters["away_max_ms"] = g_away.max;
    state.counters["saves"] = g_saves;
    state.counters["server_cpu_pct"] = 100.0 * cpu / g_seconds;
  }
}

BENCHMARK(BM_Play)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void Print(const char* what, const Figures& f) {
  std::printf("  %-12s %7zu steps  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms  %zu at 50 ms or more\n", what, f.count,
              f.p50, f.p99, f.max, f.at50);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (g_seconds > 0) {
    std::printf("\nplay at MAPSIZE %d: %d clients for %.0f s, %d saves, server CPU %.1f %% of a core\n", kSide,
                kClients, g_seconds, g_saves, 100.0 * g_cpu / g_seconds);
    Print("near saves", g_near);
    Print("away", g_away);
    if (g_all_due > 0) {
      std::printf("  (%d all-due ticks)\n", g_all_due);
      Print("near all-due", g_tick);
    }
  }
  benchmark::Shutdown();
  return 0;
}
