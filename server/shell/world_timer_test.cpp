// The world tick driven by its 4-second timer in process, the clock moved by the test.
#include <gtest/gtest.h>

#include "core/connections/client_record.h"
#include "core/server_state.h"
#include "core/time/game_time.h"
#include "platform/console_model.h"
#include "shell/server_timers.h"
#include "testkit/fake_clock.h"
#include "testkit/small_world.h"
#include "world/world_state.h"
#include "world/world_tick.h"

namespace {

TEST(WorldTimer, TheOnlineCountGoesOutEveryFifteenTicks) {
  SmallWorld world;
  FakeClock clock;
  GetTime_Start();
  platform::Console_Init();
  modWorld_Init_State();
  modWorld_Init_Tick();
  // A stop asked for or a tick left marked running by another test would hold every tick back.
  Server_State_Init();
  World_Busy = 0;
  World_Running = -1;
  ClientAt(1).ClientState = ClientInWorld;
  ClientAt(1).ClientName.Assign("Alice");

  std::vector<int> countTicks;
  for (int tick = 1; tick <= 45; ++tick) {
    world.Clear();
    Timer1_Timer();
    clock.Advance(4);
    for (const SentMessage& m : world.sent) {
      if (m.connection == 1 && m.bytes.at(0) == 29) countTicks.push_back(tick);
    }
    EXPECT_EQ(World_Busy, 0);
  }
  EXPECT_EQ(countTicks, (std::vector<int>{15, 30, 45}));
  EXPECT_EQ(World_Tick, 45);
  modWorld_Init_State();
}

}  // namespace
