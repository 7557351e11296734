#include "core/time/events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "shell/event_actions.h"
#include "testkit/fake_clock.h"

namespace {

std::vector<std::string> g_errors;
void Capture(const std::string& line) { g_errors.push_back(line); }

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetTime_Start();
    modEvent_Init();
    modPlayer_Init_Slots(10);
    g_errors.clear();
    SetErrorSink(&Capture);
    SetEventActionHook([this](const EventRecord& e) {
      ran.push_back(e.EventType);
      if (e.EventType == failing) throw std::runtime_error("boom");
    });
  }
  void TearDown() override {
    SetEventActionHook(nullptr);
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
  EXPECT_EQ(g_errors[0], "Error_modEvent_Process_Events : boom : Stage = 7");
  modEvent_Process_Events();
  EXPECT_EQ(ran.size(), 2u) << "the failed event is not tried again";
  EXPECT_EQ(ProcessEventsBusy, 0);
}

TEST_F(EventsTest, EventsAddedDuringAPassRunOnlyAtHigherIndexes) {
  clock.Advance(1);
  Add(Explode, 0.5);       // index 0
  Add(Add_Troops, 100);    // index 1, not due
  SetEventActionHook([this](const EventRecord& e) {
    ran.push_back(e.EventType);
    if (e.EventType == Explode) {
      Events[1] = EventRecord{};              // free index 1 ...
      modEvent_Add_Event(Conquest_New_Game, 0.5, 0, 0, 0, 0, 0, 0);  // ... which the add takes: same pass
    }
  });
  modEvent_Process_Events();
  EXPECT_EQ(ran, (std::vector<std::int32_t>{Explode, Conquest_New_Game}));
}

class ResurrectTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    SetEventActionHook(nullptr);
    SetSendTap([this](std::int16_t index, std::span<const std::uint8_t> data, std::int16_t, std::int16_t) {
      sent.emplace_back(index, std::vector<std::uint8_t>(data.begin(), data.end()));
      return std::int16_t{-1};
    });
    PlayerRecord& p = PlayerAt(3);
    p.InUse = -1;
    p.ConnectionIndex = 7;
    p.UUID = 1234;
    p.Life = 0;
    clock.Advance(1);
  }
  std::vector<std::pair<std::int16_t, std::vector<std::uint8_t>>> sent;
};

TEST_F(ResurrectTest, ResurrectionFollowsVitaeAndEqualizedZones) {
  struct Case {
    float vitae;
    std::int16_t equalized;
    bool revived;
  } cases[] = {{1.0f, 0, true}, {0.9f, 0, false}, {0.5f, -1, true}};
  for (const Case& c : cases) {
    sent.clear();
    PlayerRecord& p = PlayerAt(3);
    p.Life = 0;
    p.Vitae = c.vitae;
    p.Equalized = c.equalized;
    modEvent_Add_Event(Resurrect, 0.5, 7, 3, 0, 0, 0, 0);
    modEvent_Process_Events();
    ASSERT_EQ(sent.size(), 1u) << c.vitae;
    EXPECT_EQ(sent[0].first, 7);
    EXPECT_EQ(sent[0].second, (std::vector<std::uint8_t>{33, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(PlayerAt(3).Life > 0, c.revived) << c.vitae;
  }
}

TEST_F(ResurrectTest, AnEventForASlotThatChangedHandsIsDropped) {
  modEvent_Add_Event(Resurrect, 0.5, 7, 3, 0, 0, 0, 0);
  PlayerAt(3).UUID = 999;  // another character now holds slot 3
  modEvent_Process_Events();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(PlayerAt(3).Life, 0);
  EXPECT_EQ(Events[0].InUse, 0);
}

}  // namespace
