/*
 * Tests the timer callbacks against fresh console, timer, settings and world state for each test.
 * It covers Timer5's packet meter and timing lines, Timer1's handling of a reload request and of
 * the stop flag, and the periods set by Start, Stop and Reset. TearDown removes the send tap and
 * resets the timers, the event loop and both folders, so no later test points into the deleted
 * temporary folder.
 */
#include "shell/server_timers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "console/log_box.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/server_state.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "platform/console_model.h"
#include "platform/data_folder.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "shell/core_hooks.h"
#include "testkit/temp_folder.h"
#include "world/world_state.h"

namespace {

class ServerTimersTest : public ::testing::Test {
 protected:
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
    // With the world marked running, the world-dependent branches of the timers run.
    World_Running = -1;
  }
  void TearDown() override {
    SetSendTap(nullptr);
    platform::Timers_Init();
    platform::EventLoop_Init();
    SetProgramFolder("");
    platform::SetDataFolder("");
  }
  TempFolder folder;
};

TEST_F(ServerTimersTest, PacketMeterRoundsHalvesToEvenAndKeepsTheHighest) {
  struct Case {
    std::int32_t packets;
    const char* label;
  } cases[] = {{10, "PPS: 2 / 2"}, {14, "PPS: 4 / 4"}, {6, "PPS: 2 / 4"}, {0, "PPS: 0 / 4"}};
  for (const Case& c : cases) {
    TotalPacketCount = c.packets;
    Timer5_Timer();
    EXPECT_EQ(platform::Console().Labels["lblPacketCount"].Caption, c.label);
    EXPECT_EQ(TotalPacketCount, 0);
  }
  // While the world is stopped the count keeps growing and is read whole later.
  World_Running = 0;
  TotalPacketCount = 40;
  Timer5_Timer();
  EXPECT_EQ(TotalPacketCount, 40);
  World_Running = -1;
  // The 40 packets kept while the world was stopped give 10, which becomes the new highest.
  Timer5_Timer();
  EXPECT_EQ(platform::Console().Labels["lblPacketCount"].Caption, "PPS: 10 / 10");
}

// With the box unchecked, no timing lines are written. Once it is checked, each timer's lines wrap
// the lines of the pass it runs.
TEST_F(ServerTimersTest, TimingLinesFollowTheShowTimerBox) {
  Timer5_Timer();
  EXPECT_EQ(txtMessage_Text().find("ENTER_Note_Timer5"), std::string::npos);
  platform::Console().CheckBoxes["chkShowTimer"].Value = true;
  Timer5_Timer();
  Timer3_Timer();
  // The upkeep and monster passes write their own lines inside the timers'.
  EXPECT_NE(txtMessage_Text().find("ENTER_Note_Timer5\r\nENTERNOTE: modPlayer_Process_Players\r\n"), std::string::npos);
  EXPECT_NE(txtMessage_Text().find("\r\nEXIT_Note_Timer5 : "), std::string::npos);
  EXPECT_NE(txtMessage_Text().find("ENTER_Note_Timer3 \r\nENTERNOTE: modMonster_Process\r\n"), std::string::npos);
  EXPECT_NE(txtMessage_Text().find("\r\nNote_modMonster_Process : "), std::string::npos);
  EXPECT_NE(txtMessage_Text().find("\r\nEXIT_Note_Timer3 : "), std::string::npos);
}

TEST_F(ServerTimersTest, AReloadRequestIsAnsweredAndAStopWinsOverIt) {
  std::vector<std::int16_t> told;
  SetSendTap([&](std::int16_t index, std::span<const std::uint8_t>, std::int16_t, std::int16_t) {
    told.push_back(index);
    return std::int16_t{-1};
  });
  // The reload reads the demo world's files; only a whole reload is answered.
  std::filesystem::copy(std::filesystem::path(TM_SOURCE_DIR) / "content", folder.Path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  platform::SetDataFolder(folder.Path());
  // The request stands for connection 7, which should be told once the reload is done.
  ReloadSettingsRequest = 7;
  flgEndProgram = -1;
  World_Busy = -1;  // keeps the stop from running the whole unload here
  // A stop comes first, so the request stays pending and no one is told.
  Timer1_Timer();
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(ReloadSettingsRequest, 7);

  flgEndProgram = 0;
  World_Busy = 0;
  // With neither a stop nor a busy world, the request is cleared and the reload is answered to
  // connection 7.
  Timer1_Timer();
  EXPECT_EQ(ReloadSettingsRequest, 0);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told[0], 7) << "the player who asked hears that the settings were reloaded";
  EXPECT_NE(txtMessage_Text().find("Reloaded settings"), std::string::npos);

  // A reload that fails is not answered: the settings it would announce are not in force.
  told.clear();
  // Without world.ini the reload returns false. The request is still cleared, but no answer is
  // sent.
  std::filesystem::remove(folder.File("world.ini"));
  ReloadSettingsRequest = 7;
  Timer1_Timer();
  EXPECT_EQ(ReloadSettingsRequest, 0);
  EXPECT_TRUE(told.empty());
}

TEST_F(ServerTimersTest, StopAndResetSetThePeriods) {
  Server_Timers_Start();
  Server_Timers_Stop();
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(platform::TimerInterval(t), 0);
  // Stop leaves Timer6 at its 60000 ms period.
  EXPECT_EQ(platform::TimerInterval(6), 60000);
  Server_Timers_Reset();
  const int expected[] = {4000, 250, 1000, 1000, 4000};
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(platform::TimerInterval(t), expected[t - 1]);
}

}  // namespace
