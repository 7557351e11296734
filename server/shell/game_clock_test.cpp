/*
 * Drives Timer4_Timer beat by beat against a fake real clock and a fresh world state at year 1,
 * month 6, day 1, hour 8. It checks the calendar's rollovers, the midnight jobs, the two-day and
 * hourly saves, the automatic restart and the console caption. The checks read the log text, a
 * trace file, world-state packets caught by a send tap, and the stores' own fields. Ticks moves
 * the fake clock on by one second after each beat, so beats and real seconds stay in step.
 * TearDown resets the guilds, apartments, slots, send tap and stop request, so one case does not
 * leak into the next.
 */
#include "shell/game_clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/log_box.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/connections/client_record.h"
#include "core/server_state.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/apartments.h"
#include "guilds/guild_records.h"
#include "moderation/history.h"
#include "platform/console_model.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "players/player_record.h"
#include "protocol/messages/map_messages.h"
#include "shell/core_hooks.h"
#include "shell/shutdown.h"
#include "testkit/fake_clock.h"
#include "testkit/temp_folder.h"
#include "world/world_state.h"

namespace {

class GameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program folder and the trace file both sit in the temporary folder, so log files, saved
    // stores and trace lines stay inside it.
    SetProgramFolder(folder.Path());
    ::setenv("TARROWMERE_TRACE", folder.File("trace.txt").c_str(), 1);
    Install_Core_Hooks();
    Log_Init();
    platform::Console_Init();
    Server_State_Init();
    Shutdown_Init();
    platform::Timers_Init();
    Settings_Init();
    Settings_Apply_Defaults(Settings);
    // MAPSIZE shows up in the clock caption as Map: 2000.
    Settings.MAPSIZE = 2000;
    modWorld_Init_State();
    WorldState.Year = 1;
    WorldState.Month = 6;
    WorldState.Day = 1;
    WorldState.Hour = 8;
    GetTime_Start();
  }
  void TearDown() override {
    Apartments.Reset();
    guild.Redim(0, false);
    SetSendTap(nullptr);
    Clients_Init();
    modPlayer_Init_Slots(0);
    ::unsetenv("TARROWMERE_TRACE");
    SetProgramFolder("");
    platform::EventLoop_Init();  // forget a finished unload's stop request
  }
  // Returns the trace lines written so far and deletes the file, so the next call sees only newer
  // lines.
  std::vector<std::string> Trace() {
    std::vector<std::string> lines;
    std::ifstream in(folder.File("trace.txt"));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::remove(folder.File("trace.txt").c_str());
    return lines;
  }
  // Connection 1 in the world; from now on the world-state messages sent to it are counted.
  void OneInTheWorld() {
    Clients_Init();
    modPlayer_Init_Slots(1);
    ClientAt(1).ClientState = ClientInWorld;
    ClientAt(1).PlayerIndex = 1;
    PlayerAt(1).InUse = -1;
    PlayerAt(1).ConnectionIndex = 1;
    // Counts only packets to connection 1 whose first byte is the world-state ID; nothing really
    // goes out.
    SetSendTap([this](std::int16_t index, std::span<const std::uint8_t> data, std::int16_t, std::int16_t) {
      if (index == 1 && !data.empty() && data[0] == clsPktWorldState().ID()) ++states_;
      return std::int16_t{-1};
    });
  }
  int StatesSent() { return std::exchange(states_, 0); }
  static long Count(const std::vector<std::string>& v, const std::string& s) { return std::count(v.begin(), v.end(), s); }
  // Requires the text to be followed by CRLF, so it must end where a log line ends.
  static bool Logged(const std::string& line) { return txtMessage_Text().find(line + "\r\n") != std::string::npos; }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      Timer4_Timer();
      clock.Advance(1);
    }
  }

  TempFolder folder;
  // The real local time starts at half past ten, away from the hourly save's minute 1 and from the
  // restart hour 4 used below.
  FakeClock clock{FakeClock::At(2026, 12, 12, 10, 30, 0)};
  int states_ = 0;
};

// 240 beats of 15 seconds make 3600 game seconds, so after 239 beats the clock reads 8:59:45. The
// 240th beat turns the hour with a single send from Game_Hour, since Game_Minute does not send at
// minute 60. The sends at minutes 10 to 50 are cleared by StatesSent first.
TEST_F(GameClockTest, AnHourIs240TicksAndTheWorldStateGoesOutOnceAtTheTurn) {
  OneInTheWorld();
  Ticks(239);
  EXPECT_EQ(WorldState.Hour, 8);
  EXPECT_EQ(WorldState.Minute, 59);
  EXPECT_EQ(WorldState.Seconds, 45);
  StatesSent();
  Ticks(1);
  EXPECT_EQ(WorldState.Hour, 9);
  EXPECT_EQ(WorldState.Minute, 0);
  EXPECT_EQ(StatesSent(), 1);
  // 40 more beats make ten game minutes, at which Game_Minute sends once.
  Ticks(40);  // minute 10
  EXPECT_EQ(StatesSent(), 1);
}

// From 23:59:45 on day 30 of month 12, a single beat cascades through minute, hour and day. Day 31
// then rolls to day 1, month 13 to month 1 and year 4 to year 5.
TEST_F(GameClockTest, Day30RollsIntoTheNextMonthAndYear) {
  WorldState = WorldStateRecord{};
  WorldState.Year = 4;
  WorldState.Month = 12;
  WorldState.Day = 30;
  WorldState.Hour = 23;
  WorldState.Minute = 59;
  WorldState.Seconds = 45;
  Ticks(1);
  EXPECT_EQ(WorldState.Day, 1);
  EXPECT_EQ(WorldState.Month, 1);
  EXPECT_EQ(WorldState.Year, 5);
  EXPECT_TRUE(Logged("DATENOTE: new month = 13"));
  EXPECT_TRUE(Logged("DATENOTE: new year = 5"));
  EXPECT_FALSE(Logged("NOTE: MIDNIGHT PROCESS : Start History_Clean")) << "day 31 runs no midnight process";
}

// dayBefore is the day before midnight. 14 and 29 reach 15 and 30 and run the midnight process,
// only 29 reaches the month's end, and 15 and 1 run neither.
TEST_F(GameClockTest, MidnightProcessRunsOnDays15And30) {
  struct Case {
    int dayBefore;
    bool midnight;
    bool monthEnd;
  } cases[] = {{14, true, false}, {29, true, true}, {15, false, false}, {1, false, false}};
  for (const Case& c : cases) {
    txtMessage_Clear();
    // Clears the trace lines left by the previous case.
    Trace();
    WorldState.Day = static_cast<std::int16_t>(c.dayBefore);
    WorldState.Hour = 23;
    WorldState.Minute = 59;
    WorldState.Seconds = 45;
    // An entry of the area history from long ago: only the midnight process cleans it away.
    hlog.Reset();
    hlog.at(1).InUse = -1;
    // A room whose empty box cannot pay: only the month's end finds it short.
    Apartments.Reset();
    Apartments.at(1).InUse = -1;
    Apartments.at(1).TenantUUID = 9;
    Apartments.at(1).Rent = 5;
    // A guild with money in the bank: only the month's end charges its upkeep.
    Guilds_Reset();
    guild.at(1).InUse = -1;
    guild.at(1).Bank = 5000;
    Ticks(1);
    EXPECT_EQ(Logged("NOTE: MIDNIGHT PROCESS : Start History_Clean"), c.midnight) << c.dayBefore;
    EXPECT_EQ(Logged("NOTE: MIDNIGHT PROCESS : Stop Process_Economy : 0"), c.midnight) << c.dayBefore;
    Trace();
    EXPECT_EQ(hlog.InUse(1), !c.midnight) << c.dayBefore;
    EXPECT_EQ(guild.at(1).Bank, c.monthEnd ? 5000 - Settings.GUILDMAINTAINCOST : 5000) << c.dayBefore;
    EXPECT_EQ(Apartments.at(1).MonthsOverdue, c.monthEnd ? 1 : 0) << c.dayBefore;
  }
}

// From 23:58:45, one beat reaches 23:59 and warns, because SaveToggle is nonzero. Four more beats
// reach midnight, where the toggle flips to 0, the timed groups save and the daily backup runs.
TEST_F(GameClockTest, EverySecondMidnightSavesInTimedGroupsAndBacksUpOncePerRealDay) {
  WorldState.SaveToggle = -1;  // the coming midnight saves
  WorldState.Hour = 23;
  WorldState.Minute = 58;
  WorldState.Seconds = 45;
  Ticks(1);
  EXPECT_TRUE(Logged("Global: Saving world...(takes about 0 seconds)"));
  Trace();
  Ticks(4);
  const char* lines[] = {"NOTE: modWorld_Save_World : time=0",    "NOTE: modGuild/Faction : time=0",
                         "NOTE: modhistory_save : time=0",        "NOTE: modTame_Save : time=0",
                         "NOTE: Monster(traders, race,...) : time=0", "NOTE: economy & appeal : time=0",
                         "NOTE: rule, mail, post, apartment : time=0", "NOTE: total =0"};
  for (const char* l : lines) EXPECT_TRUE(Logged(l)) << l;
  Trace();
  EXPECT_NE(txtMessage_Text().find("NOTE: Auto Backup to : "), std::string::npos);
  EXPECT_TRUE(Logged("Races saved: 0"));
  EXPECT_EQ(WorldState.SavePause, -1);

  // The next midnight does not save; the one after saves but takes no second backup today.
  txtMessage_Clear();
  WorldState.Hour = 23;
  WorldState.Minute = 59;
  WorldState.Seconds = 45;
  Ticks(1);
  EXPECT_FALSE(Logged("NOTE: total =0"));
  WorldState.Hour = 23;
  WorldState.Minute = 59;
  WorldState.Seconds = 45;
  Ticks(1);
  EXPECT_TRUE(Logged("NOTE: total =0"));
  EXPECT_EQ(txtMessage_Text().find("NOTE: Auto Backup to : "), std::string::npos);
}

// An AUTOSHUTDOWN hour other than -1 turns off both the 23:59 warning and the midnight save, even
// with SaveToggle set to save. At real half past ten, no restart starts either.
TEST_F(GameClockTest, WithAutoShutdownThereIsNoTwoDaySave) {
  Settings.AUTOSHUTDOWN = 4;
  WorldState.SaveToggle = -1;
  WorldState.Hour = 23;
  WorldState.Minute = 58;
  WorldState.Seconds = 45;
  Ticks(5);
  EXPECT_FALSE(Logged("Global: Saving world...(takes about 0 seconds)"));
  EXPECT_FALSE(Logged("NOTE: total =0"));
}

// It starts at real 10:00:59. The first beat still reads minute 0, the second at 10:01:00 warns,
// the third at 10:01:01 saves, and state 3 holds until the real minute leaves 1.
TEST_F(GameClockTest, HourlySaveWarnsThenSavesAtRealMinuteOne) {
  Settings.HourlySaveState = 1;
  clock.SetLocal(FakeClock::At(2026, 12, 12, 10, 0, 59));
  Ticks(1);
  EXPECT_EQ(Settings.HourlySaveState, 1);
  Ticks(1);  // 10:01:00
  EXPECT_EQ(Settings.HourlySaveState, 2);
  EXPECT_TRUE(Logged("Global: Saving world...(takes about 0 seconds)"));
  EXPECT_FALSE(folder.Exists("mail.dat"));
  Ticks(1);
  EXPECT_EQ(Settings.HourlySaveState, 3);
  // Every store was saved: the message stores among them leave their files.
  EXPECT_TRUE(folder.Exists("mail.dat"));
  // These beats fall between 10:01:02 and 10:01:59, all still in minute 1.
  Ticks(58);
  EXPECT_EQ(Settings.HourlySaveState, 3);
  Ticks(1);  // 10:02:00
  EXPECT_EQ(Settings.HourlySaveState, 1);
}

// The beat at real 04:00:00 completes a game minute, and Game_Minute starts the 60-beat countdown.
// Its own countdown check has already run, so counting starts on the next beat: 10 beats reach 50,
// 41 more reach 9, 8 more reach 1, and the last one reaches 0 and ends the program.
TEST_F(GameClockTest, AutomaticRestartCountsDownAndStops) {
  Settings.AUTOSHUTDOWN = 4;
  clock.SetLocal(FakeClock::At(2026, 12, 12, 4, 0, 0));
  WorldState.Seconds = 45;
  WorldState.BackupSlot = 10;
  Ticks(1);
  EXPECT_TRUE(Logged("Global: Auto restarting world in 1 minute... Please quit and try back in 5-10 minutes."));
  EXPECT_EQ(RestartPending, -1);
  Ticks(10);
  EXPECT_TRUE(Logged("Global: Auto restarting world in 50 seconds... Please quit and try back in 5-10 minutes."));
  Ticks(41);
  EXPECT_TRUE(Logged("Global: Auto restarting world in 9 seconds..."));
  EXPECT_FALSE(Logged("Global: Auto restarting world in 10 seconds..."));
  EXPECT_FALSE(Program_Ended());
  Ticks(8);
  EXPECT_TRUE(Logged("Global: Auto restarting world in 1 seconds..."));
  EXPECT_FALSE(Program_Ended());
  Ticks(1);
  EXPECT_TRUE(Program_Ended());
  EXPECT_EQ(AutoRestart, -1);
  EXPECT_EQ(Program_Exit_Status(), kExitAutoRestart);
  EXPECT_EQ(WorldState.BackupSlot, 1) << "saved with slot 1, stepped back, and the backup took slot 1 again";
}

// Minute 0 shows as nothing after the colon, and Update_Clock writes the caption to the console's
// lblDateTime label.
TEST_F(GameClockTest, ClockCaption) {
  EXPECT_EQ(Clock_Caption(), "Date: 6/1/1\r\nTime: 8:\r\nMap: 2000");
  WorldState.Minute = 5;
  Update_Clock();
  EXPECT_EQ(platform::Console().Labels["lblDateTime"].Caption, "Date: 6/1/1\r\nTime: 8:5\r\nMap: 2000");
}

}  // namespace
