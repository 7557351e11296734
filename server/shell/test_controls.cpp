#include "shell/test_controls.h"

#ifdef TM_TEST_CONTROLS

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "platform/console_input.h"
#include "platform/event_loop.h"
#include "platform/random.h"
#include "platform/save_journal.h"
#include "platform/timers.h"
#include "world/tick_hand_back.h"
#include "world/world_tick.h"

namespace {

// TARROWMERE_KILL_AT_SAVE_STEP=N kills the process at step N of the next world
// save (0 before its journal, k before its k-th rename), as a power cut or
// `kill -9` would.
void Install_Save_Kill_Step() {
  const char* text = std::getenv("TARROWMERE_KILL_AT_SAVE_STEP");
  if (!text || !IsNumeric(text)) return;
  const double step = ParseNumber(text);
  if (step < 0 || step > 1000 || step != static_cast<double>(static_cast<long>(step))) return;
  platform::SetJournalStepHook([step = static_cast<std::size_t>(step)](std::size_t at) {
    if (at == step) std::raise(SIGKILL);
    return true;
  });
}

// "advance SECONDS": that much time passes at once, every timer tick falling
// due meanwhile runs in order; the reply line tells the test it is done.
void Advance_Command(const std::string& args) {
  const std::string text = TrimBlanks(args);
  if (!IsNumeric(text) || ParseNumber(text) <= 0 || ParseNumber(text) > 86400.0 * 31) {
    platform::ConsolePrint("advance: give the seconds to let pass (0 < SECONDS <= 2678400)");
    return;
  }
  // The ticks that fall due here run whole, as the test wrote them down one
  // after another: a tick handing the loop back would let the timers due in
  // the same span run inside it, in an order that depends on how long the
  // tick took on the machine.
  const auto slice = Tick_Hand_Back_Slice();
  Set_Tick_Hand_Back_Slice(std::chrono::hours(1));
  platform::Advance_Time(ParseNumber(text));
  Set_Tick_Hand_Back_Slice(slice);
  platform::ConsolePrint("Time advanced by " + text + " s");
}

// The game's draws as a whole-server test sets them: the values in order,
// the last one repeated once they run out, so draws made by other work
// before the one a test aims at cannot shift it off its value.
class ScriptedDraws final : public platform::RandomSource {
 public:
  double Next() override {
    if (draws_.empty()) return 0;
    const double v = draws_[next_];
    if (next_ + 1 < draws_.size()) ++next_;
    return v;
  }
  void Seed(std::uint64_t) override {}
  void Set(std::vector<double> draws) {
    draws_ = std::move(draws);
    next_ = 0;
  }

 private:
  std::vector<double> draws_;
  std::size_t next_ = 0;
};

ScriptedDraws g_scripted_draws;

// "random V1 V2 ...": the next game draws are V1, V2, ... (each 0 <= V < 1);
// "random off" goes back to the generator.
void Random_Command(const std::string& args) {
  const std::string text = TrimBlanks(args);
  if (text == "off") {
    platform::SetRandomSource(nullptr);
    platform::ConsolePrint("Random draws from the generator");
    return;
  }
  std::vector<double> draws;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    if (!IsNumeric(word) || ParseNumber(word) < 0 || ParseNumber(word) >= 1) {
      platform::ConsolePrint("random: give draws 0 <= V < 1, or off");
      return;
    }
    draws.push_back(ParseNumber(word));
  }
  if (draws.empty()) {
    platform::ConsolePrint("random: give draws 0 <= V < 1, or off");
    return;
  }
  g_scripted_draws.Set(std::move(draws));
  platform::SetRandomSource(&g_scripted_draws);
  platform::ConsolePrint("Random draws scripted: " + text);
}

// The tick number of "world-tick N" and "tick-hold N": the next tick is N + 1
// (43199 makes it the one in which every pass falls due).
bool Set_World_Tick(const std::string& text, const char* usage) {
  if (!IsNumeric(text) || ParseNumber(text) < 0 || ParseNumber(text) > 43199 ||
      ParseNumber(text) != static_cast<double>(static_cast<long>(ParseNumber(text)))) {
    platform::ConsolePrint(usage);
    return false;
  }
  World_Tick = static_cast<std::int32_t>(ParseNumber(text));
  return true;
}

void World_Tick_Command(const std::string& args) {
  const std::string text = TrimBlanks(args);
  if (Set_World_Tick(text, "world-tick: give the tick number (0..43199)")) platform::ConsolePrint("World tick at " + text);
}

// "tick-hold [N]": the next world tick (the one after tick N, when N is
// given) hands the loop back at every point it may, and at the first one it
// serves the loop until "tick-release" comes (two minutes at most): a test
// acts in the middle of a tick. The tick comes with the 4-second timer.
bool g_hold_armed = false;
bool g_released = false;

void Tick_Hold_Command(const std::string& args) {
  const std::string text = TrimBlanks(args);
  if (!text.empty() && !Set_World_Tick(text, "tick-hold: give the tick number before the one to hold (0..43199), or nothing")) {
    return;
  }
  g_hold_armed = true;
  g_released = false;
  Set_Tick_Hand_Back_Slice(std::chrono::microseconds{0});
  Set_Tick_Hand_Back_Watcher([] {
    if (!g_hold_armed) return;
    g_hold_armed = false;
    platform::ConsolePrint("Tick held");
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!g_released && std::chrono::steady_clock::now() < limit) {
      if (platform::Run_Due_Events(std::chrono::milliseconds(10)) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    platform::ConsolePrint(g_released ? "Tick released" : "Tick hold timed out");
  });
  platform::ConsolePrint("Tick hold armed");
}

void Tick_Release_Command(const std::string&) { g_released = true; }

}  // namespace

void Install_Test_Controls() {
  Install_Save_Kill_Step();
  platform::RegisterConsoleCommand("advance", "advance SECONDS: let time pass at once (test build only)",
                                   Advance_Command);
  platform::RegisterConsoleCommand("random", "random V1 V2 ... | off: script the game's draws (test build only)",
                                   Random_Command);
  platform::RegisterConsoleCommand("world-tick", "world-tick N: the next world tick is N + 1 (test build only)",
                                   World_Tick_Command);
  platform::RegisterConsoleCommand("tick-hold", "tick-hold [N]: hold the next world tick (after tick N) at its first hand-back (test build only)",
                                   Tick_Hold_Command);
  platform::RegisterConsoleCommand("tick-release", "let a held world tick go on (test build only)",
                                   Tick_Release_Command);
}

bool Test_Controls_Built() { return true; }

#else

void Install_Test_Controls() {}

bool Test_Controls_Built() { return false; }

#endif
