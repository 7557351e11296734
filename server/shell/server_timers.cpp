#include "shell/server_timers.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/connections/logon_guard.h"
#include "core/log/limited_log.h"
#include "core/log/log.h"
#include "core/log/timing_lines.h"
#include "core/server_state.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "monsters/monster_loop.h"
#include "platform/console_model.h"
#include "platform/timers.h"
#include "players/player_upkeep.h"
#include "shell/game_clock.h"
#include "shell/logon_time_limit.h"
#include "shell/settings_reload.h"
#include "shell/shutdown.h"
#include "world/tick_hand_back.h"
#include "world/world_state.h"
#include "world/world_tick.h"

namespace {
constexpr int kPeriods[6] = {4000, 250, 1000, 1000, 4000, 60000};

std::string Fixed(const char* line) { return line; }
}  // namespace

namespace {

// A stop or a settings reload asked for: the first runs instead of the tick.
bool Stop_Or_Reload() {
  if (flgEndProgram) {
    Staged_Stop();
    return true;
  }
  if (ReloadSettingsRequest != 0) {
    const std::int16_t who = ReloadSettingsRequest;
    ReloadSettingsRequest = 0;
    if (cmdReLoadSettings_Click()) Settings_Reloaded_Notice(who);
  }
  return false;
}

}  // namespace

void Timer1_Timer() {
  GuardWith([](const std::string&) { return Fixed("Error: Timer1_Timer"); }, [] {
    // Due while the tick hands the loop back: the tick's end looks at the
    // stop and the reload, and the next beat starts the next tick.
    if (World_Busy) return;
    const double start = GetTime();
    Timing_Enter("ENTER_NOTE_Timer1");
    if (Stop_Or_Reload()) return;
    if (World_Running) {
      World_Busy = -1;
      platform::Console().StatusBar1.SimpleText = "Process world...";
      Timing_Enter("ENTERNOTE: modWorld_Process_World");
      try {
        const Tick_Hand_Back_Scope handing_back;
        modWorld_Process_World();
      } catch (...) {  // the world must not stay busy after a failed tick; the timer's guard logs it
        World_Busy = 0;
        Run_After_World_Tick();
        throw;
      }
      Timing_Exit("EXITNOTE: modWorld_Process_World : ", GetTime() - start);
      World_Busy = 0;
      platform::Console().StatusBar1.SimpleText.clear();
      // What was asked for while the tick ran: saves, loads, a new world, a
      // stop, a reload, the game clock's beats.
      Run_After_World_Tick();
      Stop_Or_Reload();
    }
    Timing_Exit("EXIT_Note_Timer1 : ", GetTime() - start);
  });
}

void Timer2_Timer() {
  Timer2Busy = -1;
  Guard("Timer2_Timer", [] {
    if (World_Running) modEvent_Process_Events();
  });
  Timer2Busy = 0;
}

void Timer3_Timer() {
  Timer3Busy = -1;
  GuardWith([](const std::string&) { return Fixed("Error_Timer3_Timer"); }, [] {
    Timing_Enter("ENTER_Note_Timer3 ");
    const double start = GetTime();
    if (World_Running) modMonster_Process();
    Timing_Exit("EXIT_Note_Timer3 : ", GetTime() - start);
  });
  Timer3Busy = 0;
}

void Timer5_Timer() {
  Timer5Busy = -1;
  Guard("Timer5_Timer", [] {
    Timing_Enter("ENTER_Note_Timer5");
    const double start = GetTime();
    // Strangers are dealt with whether or not the world runs.
    Logon_Guard_Pass();
    Limited_Log_Pass();
    if (World_Running) {
      modPlayer_Process_Players();
      const std::int32_t pps = CInt32(TotalPacketCount / 4.0);
      if (pps > PacketsPerSecondMax) PacketsPerSecondMax = pps;
      platform::Console().Labels["lblPacketCount"].Caption =
          "PPS: " + std::to_string(pps) + " / " + std::to_string(PacketsPerSecondMax);
      TotalPacketCount = 0;
    }
    Timing_Exit("EXIT_Note_Timer5 : ", GetTime() - start);
  });
  Timer5Busy = 0;
}

void Timer6_Timer() { Guard("Timer6_Timer", [] { Logon_Time_Limit_Pass(); }); }

void Server_Timers_Start() {
  platform::SetTimerCallback(1, Timer1_Timer);
  platform::SetTimerCallback(2, Timer2_Timer);
  platform::SetTimerCallback(3, Timer3_Timer);
  platform::SetTimerCallback(4, Timer4_Timer);
  platform::SetTimerCallback(5, Timer5_Timer);
  platform::SetTimerCallback(6, Timer6_Timer);
  for (int t = 1; t <= 6; ++t) platform::SetTimerInterval(t, kPeriods[t - 1]);
}

void Server_Timers_Reset() {
  for (int t = 1; t <= 5; ++t) platform::SetTimerInterval(t, kPeriods[t - 1]);
}

void Server_Timers_Stop() {
  for (int t = 1; t <= 5; ++t) platform::SetTimerInterval(t, 0);
}
