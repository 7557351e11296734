/*
 * Advances the game calendar one timer beat at a time. Each Timer4_Timer call adds 15 game
 * seconds, and 60 seconds cascade into Game_Minute, 60 minutes into Game_Hour and 24 hours into
 * Game_Day, which also rolls 30-day months and 12-month years. Each level runs its jobs at fixed
 * game times and skips some of them while a restart is pending. The hourly save and the automatic
 * restart go by the real local clock instead: Game_Minute starts the restart countdown at the
 * configured real hour, and every later beat first counts it down.
 */
#include "shell/game_clock.h"

#include <cmath>
#include <string>

#include "accounts/bans/ban_checks.h"
#include "base/dates.h"
#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/global_message.h"
#include "core/log/log.h"
#include "core/log/timing_lines.h"
#include "core/server_state.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "guilds/apartments.h"
#include "guilds/guild_upkeep.h"
#include "items/carried/economy.h"
#include "items/plants.h"
#include "moderation/appeals.h"
#include "moderation/history.h"
#include "moderation/posts.h"
#include "modes/conquest_game.h"
#include "modes/factions.h"
#include "modes/thralls.h"
#include "npcs/races.h"
#include "npcs/taming.h"
#include "npcs/traders.h"
#include "npcs/wildlife.h"
#include "platform/clock.h"
#include "platform/console_model.h"
#include "players/idle_land_check.h"
#include "players/player_upkeep.h"
#include "protocol/text_colors.h"
#include "scripts/event_scripts.h"
#include "shell/shutdown.h"
#include "shell/store_savers.h"
#include "world/nature.h"
#include "world/volcanoes.h"
#include "world/stores/backup.h"
#include "world/temperature.h"
#include "world/terrain/background_all.h"
#include "world/tick_hand_back.h"
#include "world/world_state.h"
#include "world/world_state_send.h"

namespace {

std::string Num(long v) { return std::to_string(v); }

// Logs the three timed steps of the midnight process.
template <class F>
void MidnightStep(const char* start, const char* stop, F&& job) {
  Add_Log(std::string("NOTE: MIDNIGHT PROCESS : Start ") + start);
  const double t = GetTime();
  job();
  Add_Log(std::string("NOTE: MIDNIGHT PROCESS : Stop ") + stop + " : " + Timing_Seconds(GetTime() - t));
}

// Counts down once per beat while a restart is pending. Multiples of ten above zero get the long
// warning and 1 to 9 the short one, so 10 only ever gets the long form. At zero the program is
// flagged to end as an automatic restart, and stopped tells the caller to skip the rest of the
// beat.
void Restart_Countdown_Tick(bool& stopped) {
  if (!RestartPending) return;
  RestartCountdown = static_cast<std::int16_t>(RestartCountdown - 1);
  const int n = RestartCountdown;
  if (n > 0 && n % 10 == 0) {
    modMisc_Send_Global_Message(
        "Auto restarting world in " + Num(n) + " seconds... Please quit and try back in 5-10 minutes.", kTextPaleBlue);
  } else if (n > 0 && n < 10) {
    modMisc_Send_Global_Message("Auto restarting world in " + Num(n) + " seconds...", kTextPaleBlue);
  } else if (n <= 0) {
    RestartCountdown = 0;
    flgEndProgram = -1;
    AutoRestart = -1;
    stopped = true;
    Request_Close();
  }
}

// Stores the full serial but compares whole days, so a second save on the same real day takes no
// second backup.
void Daily_Backup_If_New_Day() {
  const LocalDateTime now = platform::Clock().LocalNow();
  const double today = std::floor(SerialFromDate(now));
  // A date earlier than the last backup counts as a change too (the clock was set back).
  if (today != std::floor(WorldState.LastBackupDate)) {
    WorldState.LastBackupDate = SerialFromDate(now);
    modWorld_Auto_Backup();
  }
}

// Runs when the hour reaches 24. hourStart is unused, and the total save time is measured from
// dayStart instead.
void Game_Day(double hourStart) {
  (void)hourStart;
  WorldState.Hour = 0;
  WorldState.Day = static_cast<std::int16_t>(WorldState.Day + 1);
  modGuild_Process_X();
  modFaction_Process();
  const double dayStart = GetTime();

  // Days 15 and 30 get the midnight process, and day 30 also runs the month-end guild and
  // apartment processing.
  if (WorldState.Day == 15 || WorldState.Day == 30) {
    MidnightStep("History_Clean", "History_Clean", [] { modHistory_Clean(); });
    MidnightStep("Idle_land_check", "Idle_Land_Check", [] { modPlayer_Idle_Land_Check(); });
    MidnightStep("Process_Economy", "Process_Economy", [] { modItem_Process_Economy(); });
    if (WorldState.Day == 30) {
      modGuild_Process();
      modApartment_Process();
    }
  }

  // SaveToggle flips every game day and the save below runs only when it lands on 0, so every
  // second midnight saves. Game_Minute warns at 23:59 when the toggle is still nonzero, just
  // before a saving midnight.
  WorldState.SaveToggle = WorldState.SaveToggle ? 0 : -1;

  modGuild_Process_XP();
  modMonster_Process_Traders();
  modMonster_Process_Inn();
  modAppeal_Process();
  modBitch_Calc_XP();
  modPost_Process();
  if (WorldState.Temp <= 50) modWorld_Update_All_Background();
  modPlayer_Process_Temp_Ban();

  // An AUTOSHUTDOWN of -1 turns automatic restarts off, and only then does the two-day save run.
  // The elapsed seconds are rounded and clamped to 32767 to fit the int16 field.
  if (WorldState.SaveToggle == 0 && Settings.AUTOSHUTDOWN == -1) {
    WorldState.SavePause = -1;
    Save_All_Stores_Timed();
    const double total = RoundHalfEven(GetTime() - dayStart);
    WorldState.LastSaveSeconds = static_cast<std::int16_t>(total > 32767 ? 32767 : total);
    Add_Log("NOTE: total =" + Num(WorldState.LastSaveSeconds));
    Daily_Backup_If_New_Day();
  }

  // Day 31 exists only here and rolls over at once, so it never reaches the day 15 and 30 jobs.
  // For example, day 30 of month 12 becomes day 1 of month 1, and new month = 13 is logged before
  // the wrap.
  if (WorldState.Day >= 31) {
    WorldState.Day = 1;
    WorldState.Month = static_cast<std::int16_t>(WorldState.Month + 1);
    Add_Log("DATENOTE: new month = " + Num(WorldState.Month));
    if (WorldState.Month >= 13) {
      WorldState.Month = 1;
      WorldState.Year = static_cast<std::int16_t>(WorldState.Year + 1);
      Add_Log("DATENOTE: new year = " + Num(WorldState.Year));
    }
  }
}

// The jobs at hours 12, 15 and 10 are skipped while a restart is pending. The world state goes out
// at every turn of the hour, which is why Game_Minute skips its own send at minute 60.
void Game_Hour() {
  WorldState.Minute = 0;
  WorldState.Hour = static_cast<std::int16_t>(WorldState.Hour + 1);
  modTame_Spend_Exp();
  modWorld_Calc_Temp();
  modWorld_Send_World_State(-99);
  if (!RestartPending) {
    if (WorldState.Hour == 12) modWorld_Process_Nature();
    if (WorldState.Hour == 15) modMonster_Process_Export();
    if (WorldState.Hour == 10 && Settings.SIMRULES) modItem_Process_Plants();
  }
  if (WorldState.Hour >= 24) Game_Day(GetTime());
}

void Game_Minute() {
  WorldState.Seconds = 0;
  WorldState.Minute = static_cast<std::int16_t>(WorldState.Minute + 1);
  modConquest_Process();
  if (Settings.SPEEDUPGROWTH != 0) modItem_Process_Plants();
  // Every fourth minute, and also minute 60, runs the plot, race, volcano and lava jobs, unless a
  // restart is pending.
  if ((WorldState.Minute % 4 == 0 || WorldState.Minute >= 60) && !RestartPending) {
    modPlotEvent_Process();
    modRace_Process();
    modWorld_Process_Volcano();
    modWorld_Process_Lava();
  }
  if (WorldState.Minute % 10 == 0 && WorldState.Minute < 60) modWorld_Send_World_State(-99);

  // With automatic restart on, the real local time starts the countdown at minute 0 of the
  // configured hour, with 60 beats to go. RestartPending keeps it from being started twice within
  // that minute.
  if (Settings.AUTOSHUTDOWN == -1) {
    if (WorldState.Minute == 59 && WorldState.Hour == 23 && WorldState.SaveToggle != 0) {
      modMisc_Send_Global_Message("Saving world...(takes about " + Num(WorldState.LastSaveSeconds) + " seconds)",
                                  kTextOrange);
    }
  } else if (!RestartPending) {
    const LocalDateTime now = platform::Clock().LocalNow();
    if (now.Hour == Settings.AUTOSHUTDOWN && now.Minute == 0) {
      modMisc_Send_Global_Message("Auto restarting world in 1 minute... Please quit and try back in 5-10 minutes.",
                                  kTextPaleBlue);
      RestartCountdown = 60;
      RestartPending = -1;
    }
  }

  if (WorldState.Minute >= 60) Game_Hour();
  Update_Clock();
}

// In state 1 it waits for real minute 1 and warns; state 2 saves on the next beat that is still in
// minute 1; state 3 waits for minute 1 to pass and rearms to 1. Zero or below turns it off.
void Hourly_Save_Tick() {
  std::int16_t& state = Settings.HourlySaveState;
  if (state <= 0) return;
  const int minute = platform::Clock().LocalNow().Minute;
  if (state == 1 && minute == 1) {
    modMisc_Send_Global_Message("Saving world...(takes about " + Num(WorldState.LastSaveSeconds) + " seconds)",
                                kTextOrange);
    state = 2;
  } else if (state == 2 && minute == 1) {
    const double start = GetTime();
    Save_All_Stores(true);
    const double took = RoundHalfEven(GetTime() - start);
    WorldState.LastSaveSeconds = static_cast<std::int16_t>(took > 32767 ? 32767 : took);
    state = 3;
  } else if (state == 3 && minute > 1) {
    state = 1;
  }
}

}  // namespace

void Timer4_Timer() {
  // The clock's beats that fall due while the world tick hands the loop back
  // run at its end, in order: the hourly save, the day's jobs and saves and the
  // restart's count never run in the middle of a tick.
  if (Tick_Under_Way()) {
    After_World_Tick(Timer4_Timer);
    return;
  }
  // The countdown runs under its own guard before the calendar does, so a beat that ends the
  // program advances nothing further.
  bool stopped = false;
  GuardWith([](const std::string&) { return std::string("Error_Timer4_Timer"); },
            [&] { Restart_Countdown_Tick(stopped); });
  if (stopped) return;

  // Timer4Busy is -1 only while the calendar part of the beat runs.
  Timer4Busy = -1;
  GuardWith([](const std::string&) { return std::string("Error_Timer4_Timer"); },
            [] {
              Timing_Enter("ENTER_Note_Timer4");
              const double start = GetTime();
              // Four beats make a game minute: 45 + 15 reaches 60, and Game_Minute resets Seconds
              // to 0.
              WorldState.Seconds = static_cast<std::int16_t>(WorldState.Seconds + 15);
              if (WorldState.Seconds >= 60) Game_Minute();
              Hourly_Save_Tick();
              Timing_Exit("EXIT_Note_Timer4 : ", GetTime() - start);
            });
  Timer4Busy = 0;
}

