#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/time/events.h"
#include "items/map/map_items.h"
#include "moderation/history.h"
#include "monsters/monster_actions.h"
#include "monsters/monster_loop.h"
#include "monsters/monster_pass_support.h"
#include "monsters/monster_turn_test_fixture.h"
#include "npcs/races.h"
#include "npcs/wildlife.h"
#include "platform/console_model.h"

namespace {

class MonsterPassTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    modEvent_Init();
    modRace_Clear();
    MonsterTickState.Tick = 0;
    MonsterProcessBusy = false;
    Settings.MONSTERSPAWNPROCESSSECONDS = 60;
    Settings.MonsterSkipOn = 0;
    Settings.OptimizedMonsterMovesOn = 0;
    Settings.SPEEDUPGROWTH = 0;
    Settings.CONQUEST = 0;
    Settings.SIMRULES = 0;
    platform::Console().CheckBoxes["chkShowTimer"].Value = false;
    Def().Type = MonsterTypeMonster;
  }
  // A live wild animal roaming toward a goal it never reaches: each of its
  // turns counts its roam turns down by one and moves it nowhere.
  void Add_Turning(std::int16_t m, std::int16_t slot, int x, int y) {
    Def().Sim = 1;
    Add(m, slot, x, y);
    Monsters.at(m).AnimalState = AnimalRoaming;
    RoamGoalX(Slot(slot)) = 500;
    RoamGoalY(Slot(slot)) = 500;
    RoamTurns(Slot(slot)) = kRoamTurns;
  }
  static constexpr std::int16_t kRoamTurns = 1000;
  // The turns the animals put in by Add_Turning have taken.
  static int Turns(std::initializer_list<std::int16_t> slots) {
    int n = 0;
    for (std::int16_t s : slots) n += kRoamTurns - RoamTurns(Slot(s));
    return n;
  }
  void TearDown() override {
    platform::Console().CheckBoxes["chkShowTimer"].Value = false;
    MonsterTurnTest::TearDown();
  }
  long FastEvents() const {
    long n = 0;
    for (const EventRecord& e : Events) n += e.InUse != 0 && e.EventType == Monster_Fast_Process;
    return n;
  }
};

TEST_F(MonsterPassTest, TicksRunToThreeHundredThenZeroAndTheSpawnPassKeepsItsMinute) {
  platform::Console().CheckBoxes["chkShowTimer"].Value = true;
  std::vector<int> spawnTicks;
  for (int pass = 1; pass <= 301; ++pass) {
    world.Clear();
    modMonster_Process();
    EXPECT_EQ(MonsterTickState.Tick, pass % 301);
    if (Logged("ENTERNOTE : modMonster_Process_Spawn")) spawnTicks.push_back(MonsterTickState.Tick);
  }
  EXPECT_EQ(spawnTicks, (std::vector<int>{60, 120, 180, 240, 300, 0}));
  EXPECT_FALSE(MonsterProcessBusy);
}

TEST_F(MonsterPassTest, ASpawnMinuteOfZeroSkipsTheSpawnPassWithALineAndStillEndsThePass) {
  platform::Console().CheckBoxes["chkShowTimer"].Value = true;
  Settings.MONSTERSPAWNPROCESSSECONDS = 0;
  Settings.OptimizedMonsterMovesOn = -1;
  world.Character(1, 1, 20, 20);
  world.Clear();
  modMonster_Process();
  EXPECT_TRUE(Logged("Error: modMonster_Process : err=Division by zero"));
  EXPECT_FALSE(Logged("ENTERNOTE : modMonster_Process_Spawn"));
  // The early stop, then the pass's own start and stop.
  EXPECT_EQ(world.SentTo(1).size(), 3u);
  EXPECT_FALSE(MonsterProcessBusy);
}

TEST_F(MonsterPassTest, TheBatchTextFallsBackToFiftyOutsideOneToNineHundredNinetyNine) {
  const struct {
    const char* text;
    int batch;
  } cases[] = {{"abc", 50}, {"0", 50}, {"-5", 50}, {"2000", 50}, {"10", 10}, {"2.5", 2}, {"0.4", 50}, {"", 50}};
  for (const auto& c : cases) EXPECT_EQ(Monster_Pass_Batch(c.text), c.batch) << c.text;
}

TEST_F(MonsterPassTest, EachKindGoesToItsOwnTurnAndAGuardOnlyToItsUpkeep) {
  const struct {
    std::int32_t type;
    std::int16_t sim;
    std::int32_t race;
    std::int16_t conquest;
    const char* trace;   // what the turn leaves in the trace, nullptr none
    bool burnt;          // the wall burnt at the end of a hostile turn, told in the area history
    std::int16_t idle;   // an NPC's idle count after its ordinary turn
  } cases[] = {
      {MonsterTypeMonster, 0, 0, 0, nullptr, true, 0},
      {MonsterTypeMonster, 0, 1, 0, nullptr, false, 0},  // a race monster's turn gives it no action
      {MonsterTypeMonster, 2, 0, 0, nullptr, false, 0},  // a SIM kind with only its daily step, not due yet
      {MonsterTypeNormal, 0, 0, 0, nullptr, false, -1},
      {MonsterTypeNormal, 0, 0, -1, nullptr, false, 0},  // the conquest turn has no idle talk
      {MonsterTypeTrader, 0, 0, 0, nullptr, false, 0},   // spent on its item order
      {MonsterTypeGuard, 0, 0, 0, nullptr, false, 0},
  };
  Settings.SPEEDUPGROWTH = 1;  // upkeep on every pass
  Settings.NPCIDLETIMEOUT = 5;
  Def().TalkIdle = "Fine day.";
  for (const auto& c : cases) {
    modMonster_Init_Monsters();
    Def().Type = c.type;
    Def().Sim = c.sim;
    Def().GrowthMonsterTimeout = 1000;
    Settings.CONQUEST = c.conquest;
    Add(1, 120, 10, 10);
    Monsters.at(1).RaceIndex = c.race;
    // A wall burner beside a wall that always catches.
    Monsters.at(1).BurnWalls = -1;
    world.Definition(40).FireCatch = 100;
    if (MapItems.at(9, 9, 0) == 0) world.Item(40, 9, 9);
    // Item 5 was never made: the order is dropped when the turn comes to it.
    Monsters.at(1).UseTarget = c.type == MonsterTypeTrader ? 5 : 0;
    stubs.Take();
    Settings.LOGHISTORY = -1;
    hlog.Reset();
    modMonster_Process();
    const std::vector<std::string> calls = stubs.Take();
    EXPECT_EQ(calls, c.trace ? std::vector<std::string>{c.trace} : std::vector<std::string>{}) << c.type;
    EXPECT_EQ(hlog.InUse(1), c.burnt) << c.type;
    EXPECT_EQ(Monsters.at(1).UseTarget, 0) << c.type;
    EXPECT_EQ(Monsters.at(1).IdleTimer, c.idle) << c.type;
    EXPECT_EQ(Monsters.at(1).GrowthPoints, 2) << "every kind gets its upkeep, type " << c.type;
  }
  Settings.CONQUEST = 0;
}

TEST_F(MonsterPassTest, SpeedCountsPassesBetweenTurnsAndFollowingMonstersTurnEveryPass) {
  Def().Speed = 3;
  Add_Turning(1, 120, 10, 10);
  Add_Turning(2, 121, 14, 10);
  // The follower's leader stands far off: each of its turns is one step after him.
  world.Character(1, 1, 40, 10);
  Monsters.at(2).Mode = MonsterModeFollow;
  Monsters.at(2).Leader = 1;
  Monsters.at(2).OwnerUUID = Slot(1).UUID;
  for (int pass = 0; pass < 6; ++pass) {
    clock.Advance(5);  // long enough for a step on every turn
    modMonster_Process();
  }
  EXPECT_EQ(Turns({120}), 2);
  EXPECT_EQ(Slot(121).Xpos, 14 + 6);
}

TEST_F(MonsterPassTest, AFastMonsterQueuesOneEventTakesOneTurnAndIsLeftToItsEvents) {
  Def().FastProcess = 0.5f;
  Add_Turning(1, 120, 10, 10);
  stubs.Take();
  modMonster_Process();
  modMonster_Process();
  EXPECT_EQ(FastEvents(), 1);
  EXPECT_EQ(Monsters.at(1).EventScheduled, -1);
  EXPECT_EQ(Turns({120}), 1);
  const EventRecord* queued = nullptr;
  for (const EventRecord& e : Events) {
    if (e.InUse != 0) queued = &e;
  }
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->Data1, 120);
  EXPECT_EQ(queued->Data2, 1);
}

TEST_F(MonsterPassTest, AFastTurnActsOnlyForTheMonsterItWasQueuedFor) {
  Def().FastProcess = 0.5f;
  Add_Turning(1, 120, 10, 10);
  stubs.Take();
  modMonster_Fast_Process(120, 2);  // the slot now holds another monster
  EXPECT_EQ(Turns({120}), 0);
  EXPECT_EQ(FastEvents(), 0);
  modMonster_Fast_Process(120, 1);
  EXPECT_EQ(Turns({120}), 1);
  EXPECT_EQ(FastEvents(), 1);

  // A flagged monster is removed and its chain ends.
  modEvent_Init();
  Monsters.at(1).RemoveFlag = -1;
  modMonster_Fast_Process(120, 1);
  EXPECT_EQ(Monsters.at(1).Active, 0);
  EXPECT_EQ(FastEvents(), 0);
}

TEST_F(MonsterPassTest, DeadOrOffMapMonstersAreFlaggedThenRemovedSilently) {
  Add_Turning(1, 120, 10, 10);
  Add_Turning(2, 121, 14, 10);
  Slot(120).Life = 0;
  Monsters.at(2).RemoveFlag = -1;
  world.Character(1, 1, 12, 10);
  world.Clear();
  modMonster_Process();
  EXPECT_EQ(Monsters.at(2).Active, 0);
  EXPECT_EQ(Monsters.at(1).RemoveFlag, -1);
  EXPECT_EQ(Monsters.at(1).Active, -1);
  EXPECT_EQ(Turns({120}), 0) << "flagged, not turned";
  modMonster_Process();
  EXPECT_EQ(Monsters.at(1).Active, 0);
}

TEST_F(MonsterPassTest, ABusyPassIsNotEntered) {
  Add_Turning(1, 120, 10, 10);
  MonsterProcessBusy = true;
  stubs.Take();
  modMonster_Process();
  EXPECT_EQ(MonsterTickState.Tick, 0);
  EXPECT_EQ(Turns({120}), 0);
  MonsterProcessBusy = false;
}

}  // namespace
