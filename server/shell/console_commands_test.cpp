/*
 * Tests individual console buttons and commands against a fully initialised server state: clock
 * moves, the top-ten report, stopping and starting the world, exit confirmation and the create
 * command's seed check. SetUp installs the core hooks, log, console, timers, default settings and
 * a world on day 30 of month 12 of year 4 that is marked running, then registers the commands.
 * TearDown clears the timers and the event loop and restores the confirmation default, so no test
 * leaves pending work or an assumed yes for the next.
 */
#include "shell/console_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "console/log_box.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/server_state.h"
#include "core/settings/settings.h"
#include "platform/console_input.h"
#include "platform/console_model.h"
#include "platform/data_folder.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "shell/core_hooks.h"
#include "shell/server_timers.h"
#include "testkit/temp_folder.h"
#include "world/tick_hand_back.h"
#include "world/world_state.h"

namespace {

class ConsoleCommandsTest : public ::testing::Test {
 protected:
  // The world state is set up and marked running (-1) before Server_Timers_Start, so the timers
  // start as for a running world.
  void SetUp() override {
    SetProgramFolder(folder.Path());
    Install_Core_Hooks();
    Log_Init();
    txtMessage_Clear();
    platform::Console_Init();
    Server_State_Init();
    platform::Timers_Init();
    Settings_Init();
    Settings_Apply_Defaults(Settings);
    modWorld_Init_State();
    WorldState.Year = 4;
    WorldState.Month = 12;
    WorldState.Day = 30;
    World_Running = -1;
    Server_Timers_Start();
    Register_Console_Commands();
  }
  void TearDown() override {
    platform::Timers_Init();
    platform::EventLoop_Init();
    platform::SetAssumeYes(false);
    SetProgramFolder("");
  }
  TempFolder folder;
};

TEST_F(ConsoleCommandsTest, MovingTheClock) {
  // One button press with the clock before it and the clock expected after it.
  struct Case {
    void (*button)();
    int minuteBefore, hourBefore;
    int minuteAfter, hourAfter;
  } cases[] = {{cmdTimeMin_Click, 48, 5, 0, 5}, {cmdTimeMin_Click, 50, 5, 0, 5}, {cmdTimeMin_Click, 10, 5, 22, 5},
               {cmdTime_Click, 7, 23, 7, 0},    {cmdTime_Click, 7, 9, 7, 10}};
  for (const Case& c : cases) {
    WorldState.Minute = static_cast<std::int16_t>(c.minuteBefore);
    WorldState.Hour = static_cast<std::int16_t>(c.hourBefore);
    c.button();
    EXPECT_EQ(WorldState.Minute, c.minuteAfter);
    EXPECT_EQ(WorldState.Hour, c.hourAfter);
    EXPECT_EQ(WorldState.Day, 30) << "only the numbers change, the day stays";
  }
  // Day 30 of month 12, year 4, rolls over to 1/1/5, and the console's date label shows it.
  cmdUpDay_Click();
  EXPECT_EQ(WorldState.Day, 1);
  EXPECT_EQ(WorldState.Month, 1);
  EXPECT_EQ(WorldState.Year, 5);
  EXPECT_NE(platform::Console().Labels["lblDateTime"].Caption.find("Date: 1/1/5"), std::string::npos);
}

TEST_F(ConsoleCommandsTest, TopTenWritesItsReport) {
  // The report goes into the temporary folder; the folder is reset before the assertion so a
  // failure cannot leave it set.
  platform::SetDataFolder(folder.Path());
  ASSERT_TRUE(platform::RunConsoleLine("top-ten"));
  std::string report;
  EXPECT_TRUE(platform::ReadTextFile(platform::DataPath("TopTen.txt"), report));
  platform::DataFolder_Init();
  // Only the first line, up to the first CR LF, is compared.
  EXPECT_EQ(report.substr(0, report.find("\r\n")), "Max Level:  : 0");
}

TEST_F(ConsoleCommandsTest, StopAndStartTheWorld) {
  // Typed while the world tick runs: the world stops when the tick ends.
  World_Busy = -1;
  ASSERT_TRUE(platform::RunConsoleLine("stop"));
  // While the tick runs, stop only schedules itself: timer 2 runs at 250 and the message says it
  // waits for the tick's end.
  EXPECT_EQ(platform::TimerInterval(2), 250);
  EXPECT_NE(txtMessage_Text().find("the world stops or starts when it ends"), std::string::npos);
  World_Busy = 0;
  Run_After_World_Tick();
  EXPECT_EQ(World_Running, 0);
  // Once stopped, timers 1 to 5 are off and timer 6 alone runs, at 60000.
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(platform::TimerInterval(t), 0);
  EXPECT_EQ(platform::TimerInterval(6), 60000);
  EXPECT_NE(txtMessage_Text().find("SERVER says :Server stopped."), std::string::npos);
  ASSERT_TRUE(platform::RunConsoleLine("reset-timers"));
  EXPECT_NE(txtMessage_Text().find("Timer1=0\r\nTimer2=0\r\n"), std::string::npos);
  EXPECT_EQ(World_Running, 0) << "reset leaves the world stopped";
  ASSERT_TRUE(platform::RunConsoleLine("start"));
  EXPECT_EQ(World_Running, -1);
  EXPECT_NE(txtMessage_Text().find("SERVER says :Server restarted."), std::string::npos);
}

TEST_F(ConsoleCommandsTest, ExitWithoutSaveNeedsAConfirmation) {
  cmdExitW0Save_Click();  // no terminal and no --yes: the answer is no
  EXPECT_EQ(flgEndProgram, 0);
  // With assumed yes, the confirmation passes and both flags are set to -1.
  platform::SetAssumeYes(true);
  ASSERT_TRUE(platform::RunConsoleLine("exit-nosave"));
  EXPECT_EQ(flgEndProgram, -1);
  EXPECT_EQ(ExitWithoutSave, -1);
}

TEST_F(ConsoleCommandsTest, CreateRefusesABadSeed) {
  std::string printed;
  // Output is collected so the refusal text can be found; it is unset again at the end.
  platform::SetConsoleOutput([&](const std::string& line) { printed += line + "\n"; });
  platform::SetAssumeYes(true);
  ASSERT_TRUE(platform::RunConsoleLine("create twelve"));
  EXPECT_NE(printed.find("create: the seed must be a whole number"), std::string::npos);
  platform::SetConsoleOutput(nullptr);
}

}  // namespace
