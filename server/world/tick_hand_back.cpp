#include "world/tick_hand_back.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "platform/event_loop.h"
#include "world/world_state.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::microseconds kDefaultSlice{2000};
// A hand-back ends after this long even while events keep coming, so a flood
// of requests cannot hold the tick back without end.
constexpr std::chrono::milliseconds kMostPerHandBack{10};

std::chrono::microseconds g_slice = kDefaultSlice;
int g_open = 0;              // scopes open: the tick runs
bool g_handing_back = false;  // the loop runs other events for the tick
SteadyClock::time_point g_held_since{};
std::chrono::microseconds g_longest{0};
std::chrono::microseconds g_longest_last{0};
std::function<void()> g_watcher;
std::deque<std::function<void()>> g_after;

std::chrono::microseconds Held() {
  return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - g_held_since);
}

void Note_Hold() { g_longest = std::max(g_longest, Held()); }

}  // namespace

Tick_Hand_Back_Scope::Tick_Hand_Back_Scope() {
  if (g_open++ == 0) {
    g_held_since = SteadyClock::now();
    g_longest = std::chrono::microseconds{0};
  }
}

Tick_Hand_Back_Scope::~Tick_Hand_Back_Scope() {
  if (--g_open == 0) {
    Note_Hold();
    g_longest_last = g_longest;
  }
}

bool Tick_Hand_Back_Due() { return g_open > 0 && !g_handing_back && Held() >= g_slice; }

bool Tick_Hand_Back() {
  if (!Tick_Hand_Back_Due()) return false;
  Note_Hold();
  g_handing_back = true;
  GuardWith(FixedLine("Error: Tick_Hand_Back"), [] {
    platform::Run_Due_Events(kMostPerHandBack);
    if (g_watcher) g_watcher();
  });
  g_handing_back = false;
  g_held_since = SteadyClock::now();
  return true;
}

void Set_Tick_Hand_Back_Slice(std::chrono::microseconds slice) {
  g_slice = std::max(slice, std::chrono::microseconds{0});
}

std::chrono::microseconds Tick_Hand_Back_Slice() { return g_slice; }

std::chrono::microseconds Tick_Longest_Hold() {
  if (g_open > 0) return std::max(g_longest, Held());
  return g_longest_last;
}

void Set_Tick_Hand_Back_Watcher(std::function<void()> watcher) { g_watcher = std::move(watcher); }

bool Tick_Handing_Back() { return g_handing_back; }

bool Tick_Under_Way() { return g_open > 0 || World_Busy != 0; }

void After_World_Tick(std::function<void()> action, const std::string& note) {
  if (!Tick_Under_Way()) {
    action();
    return;
  }
  if (!note.empty()) Add_Log(note);
  g_after.push_back(std::move(action));
}

void Run_After_World_Tick() {
  // An action that asks for another (a stop after a load, say) finds no tick
  // under way and runs it at once.
  while (!g_after.empty() && !Tick_Under_Way()) {
    std::function<void()> action = std::move(g_after.front());
    g_after.pop_front();
    GuardWith(FixedLine("Error: Run_After_World_Tick"), [&] { action(); });
  }
}

void Tick_Hand_Back_Init() {
  g_after.clear();
  g_slice = kDefaultSlice;
  g_watcher = nullptr;
  g_open = 0;
  g_handing_back = false;
}
