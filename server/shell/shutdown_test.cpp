/*
 * Checks that a close request during the world tick waits for Timer1, that one outside it unloads
 * at once, and that an automatic restart steps the backup slot. Each test starts from a fresh
 * temporary program folder with the world running and the server timers started, as after
 * start-up.
 */
#include "shell/shutdown.h"

#include <gtest/gtest.h>

#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/server_state.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "shell/server_timers.h"
#include "testkit/temp_folder.h"
#include "world/world_state.h"

namespace {

class ShutdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolder(folder.Path());
    Log_Init();
    Server_State_Init();
    Shutdown_Init();
    platform::Timers_Init();
    modWorld_Init_State();
    World_Running = -1;
    Server_Timers_Start();
  }
  void TearDown() override {
    platform::EventLoop_Init();  // forget the unload's stop request
    platform::Timers_Init();
    Server_State_Init();  // the end flag would stop the next test's timers
    SetProgramFolder("");
  }
  TempFolder folder;
};

TEST_F(ShutdownTest, CloseDuringTheWorldTickWaitsForTheNextTimer1Tick) {
  // Marks the world tick as running, so the close request is only recorded.
  World_Busy = -1;
  EXPECT_FALSE(Request_Close());
  EXPECT_EQ(flgEndProgram, -1);
  EXPECT_FALSE(Program_Ended());
  World_Busy = 0;
  // With the tick over, this Timer1 tick carries out the stop, leaving timers 1 to 6 at interval 0
  // and the world stopped.
  Timer1_Timer();
  EXPECT_TRUE(Program_Ended());
  EXPECT_EQ(Program_Exit_Status(), 0);
  for (int t = 1; t <= 6; ++t) EXPECT_EQ(platform::TimerInterval(t), 0) << t;
  EXPECT_EQ(World_Running, 0);
}

TEST_F(ShutdownTest, ACloseOutsideTheTickUnloadsAtOnce) {
  EXPECT_TRUE(Request_Close());
  EXPECT_TRUE(Program_Ended());
}

TEST_F(ShutdownTest, AutomaticRestartStepsTheBackupSlot) {
  struct Case {
    std::int16_t before, after;
  } cases[] = {{10, 1}, {1, 2}, {5, 6}};  // the backup lands in the slot the save stored
  for (const Case& c : cases) {
    Shutdown_Init();
    WorldState.BackupSlot = c.before;
    AutoRestart = -1;
    EXPECT_TRUE(Request_Close());
    EXPECT_EQ(WorldState.BackupSlot, c.after);
    EXPECT_EQ(Program_Exit_Status(), kExitAutoRestart);
  }
}

}  // namespace
