/*
 * Drives the timed-event queue with a fake clock and a Run hook that records each kind it is given
 * and throws for the kind held in failing. The cases cover how a full table grows, the strict
 * due-before-now test, which kinds reach their action, how a failing action is logged and dropped,
 * and when events added during a pass run.
 */
#include "core/time/events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "testkit/fake_clock.h"

namespace {

std::vector<std::string> g_errors;
void Capture(const std::string& line) { g_errors.push_back(line); }

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetTime_Start();
    modEvent_Init();
    g_errors.clear();
    SetErrorSink(&Capture);
    SetEventHooks({.Run = [this](const EventRecord& e) {
      ran.push_back(e.EventType);
      if (e.EventType == failing) throw std::runtime_error("boom");
    }});
  }
  void TearDown() override {
    SetEventHooks({});
    SetSendTap(nullptr);
    SetErrorSink(nullptr);
  }
  void Add(std::int32_t kind, double due, std::int16_t d1 = 0, std::int16_t d2 = 0) {
    modEvent_Add_Event(kind, due, d1, d2, 0, 0, 0, 0);
  }

  FakeClock clock;
  std::vector<std::int32_t> ran;
  std::int32_t failing = -1;
};

// 101 adds fill slots 0..100, and the next finds no free slot, grows the table to 201 and takes
// 100 + 50 = 150. Slot 101 stays free, so the add after it lands there.
TEST_F(EventsTest, FullTableGrowsAndPlacesTheNextEventAt150) {
  for (int i = 0; i <= 100; ++i) Add(Explode, 100);
  ASSERT_EQ(Events.size(), 101u);
  Add(Add_Troops, 100);
  EXPECT_EQ(Events.size(), 201u);
  EXPECT_EQ(Events[150].EventType, Add_Troops);
  EXPECT_EQ(Events[101].InUse, 0);
  Add(Conquest_New_Game, 100);
  EXPECT_EQ(Events[101].EventType, Conquest_New_Game);
}

// Only events with DueTime < now run: the one due at exactly 5 waits, and runs once the clock has
// moved on by 0.25.
TEST_F(EventsTest, AnEventDueExactlyNowWaitsForTheNextPass) {
  clock.Advance(5);
  Add(Add_Troops, GetTime());
  Add(Conquest_New_Game, 0.1);  // already past: runs at the next pass
  modEvent_Process_Events();
  EXPECT_EQ(ran, (std::vector<std::int32_t>{Conquest_New_Game}));
  clock.Advance(0.25);
  modEvent_Process_Events();
  EXPECT_EQ(ran, (std::vector<std::int32_t>{Conquest_New_Game, Add_Troops}));
  EXPECT_EQ(Events[0].InUse, 0);
  EXPECT_EQ(Events[1].InUse, 0);
}

TEST_F(EventsTest, EveryKindReachesItsActionAndUnknownKindsAreFreed) {
  clock.Advance(1);
  // Kinds 3 and 42 have no case in the switch, so they never reach Run but are still freed.
  for (std::int32_t kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 42}) Add(kind, 0.5, 0, 1);
  modEvent_Process_Events();
  EXPECT_EQ(ran, (std::vector<std::int32_t>{1, 2, 4, 5, 6, 7, 8, 9}));
  for (const EventRecord& e : Events) EXPECT_EQ(e.InUse, 0);
}

TEST_F(EventsTest, AFailingEventIsLoggedWithItsStageAndDroppedWhileLaterOnesRun) {
  clock.Advance(1);
  failing = Explode;
  Add(Explode, 0.5);
  Add(Add_Troops, 0.5);
  modEvent_Process_Events();
  EXPECT_EQ(ran, (std::vector<std::int32_t>{Explode, Add_Troops}));
  ASSERT_EQ(g_errors.size(), 1u);
  // Stage 7 is 2 + Explode (5), the stage set just before the action runs.
  EXPECT_EQ(g_errors[0], "Error_modEvent_Process_Events : boom : Stage = 7");
  modEvent_Process_Events();
  EXPECT_EQ(ran.size(), 2u) << "the failed event is not tried again";
  EXPECT_EQ(ProcessEventsBusy, 0);
}

// The pass reads Events[i] afresh at each index, so an event added into a slot above the current
// one during an action is seen in the same pass.
TEST_F(EventsTest, EventsAddedDuringAPassRunOnlyAtHigherIndexes) {
  clock.Advance(1);
  Add(Explode, 0.5);       // index 0
  Add(Add_Troops, 100);    // index 1, not due
  SetEventHooks({.Run = [this](const EventRecord& e) {
    ran.push_back(e.EventType);
    if (e.EventType == Explode) {
      Events[1] = EventRecord{};              // free index 1 ...
      modEvent_Add_Event(Conquest_New_Game, 0.5, 0, 0, 0, 0, 0, 0);  // ... which the add takes: same pass
    }
  }});
  modEvent_Process_Events();
  EXPECT_EQ(ran, (std::vector<std::int32_t>{Explode, Conquest_New_Game}));
}

}  // namespace
