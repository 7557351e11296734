/*
 * Drives modMonster_Goto_Home one turn at a time for monster 1, standing in player slot 100 at
 * (20, 20), and checks where the slot ends up. The fixture clock advances two seconds before each
 * turn. The derived fixtures either put the monster in follow mode behind a character in slot 5
 * owned by UUID 777, or give its definition Sim 1 so it walks found paths.
 */
#include "monsters/monster_homing.h"

#include <gtest/gtest.h>

#include "items/map/map_items.h"
#include "monsters/monster_turn_test_fixture.h"

namespace {

constexpr std::int16_t kSlot = 100;

class MonsterHomingTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    Add(1, kSlot, 20, 20);
  }
  static MonsterRecord& M() { return Monsters.at(1); }
  void Turn() {
    clock.Advance(2);
    modMonster_Goto_Home(1);
  }
};

TEST_F(MonsterHomingTest, AtHomeNothingHappensAwayItStepsStraightBack) {
  Slot(kSlot).PathIndex = 50;
  Turn();
  EXPECT_TRUE(At(kSlot, 20, 20));
  EXPECT_EQ(Slot(kSlot).PathIndex, 50);

  M().HomeX = 30;
  M().HomeY = 21;
  Turn();
  EXPECT_TRUE(At(kSlot, 21, 21)) << "diagonal although the x distance is far larger";
}

TEST_F(MonsterHomingTest, AnItemChaserLooksForItsItemAndElseGoesHomeStraight) {
  Def().ChaseItem = 12;
  Def().ChaseRange = 5;
  Def().Sim = 1;  // walks paths, but never to or home from its item hunt
  world.Item(12, 17, 23);
  Turn();
  EXPECT_TRUE(At(kSlot, 19, 21)) << "towards its item, not along a path";
  // The item and the monster are cleared from the maps by hand and the slot is put back home;
  // presence cells hold slot + 1.
  MapItems.at(17, 23, 0) = 0;
  Presence_Map.at(19, 21, 0) = 0;
  Slot(kSlot).Xpos = 20;
  Slot(kSlot).Ypos = 20;
  Presence_Map.at(20, 20, 0) = kSlot + 1;
  Turn();
  EXPECT_TRUE(At(kSlot, 20, 20)) << "nothing to chase: at home already";

  M().HomeX = 20;
  M().HomeY = 25;
  Turn();
  EXPECT_TRUE(At(kSlot, 20, 21));
  EXPECT_EQ(Slot(kSlot).PathIndex, 0);
}

TEST_F(MonsterHomingTest, GuardsAndUnknownModesStay) {
  M().HomeX = 30;
  // None of these modes is home, follow or roam, so the mode switch moves nothing.
  for (std::int16_t mode : {std::int16_t{2}, std::int16_t{7}, std::int16_t{-1}}) {
    M().Mode = mode;
    Turn();
    EXPECT_TRUE(At(kSlot, 20, 20)) << mode;
  }
}

TEST_F(MonsterHomingTest, ARoamerStepsTowardItsRoamTarget) {
  M().Mode = MonsterModeRoam;
  Slot(kSlot).RoamY1 = 20;  // x
  Slot(kSlot).RoamX2 = 10;  // y
  // The target (20, 10) lies above, so the monster takes one step up to (20, 19); then the target
  // is moved onto the monster.
  Turn();
  EXPECT_TRUE(At(kSlot, 20, 19));
  Slot(kSlot).RoamX2 = 19;
  Slot(kSlot).PathIndex = 60;
  Turn();
  EXPECT_TRUE(At(kSlot, 20, 19));
  EXPECT_EQ(Slot(kSlot).PathIndex, 60) << "at the goal the path is left alone";
}

class MonsterFollowTest : public MonsterHomingTest {
 protected:
  void SetUp() override {
    MonsterHomingTest::SetUp();
    world.Character(1, 5, 26, 20, 0, "Leader");
    Slot(5).UUID = 777;
    M().Mode = MonsterModeFollow;
    M().Leader = 5;
    M().OwnerUUID = 777;
  }
};

TEST_F(MonsterFollowTest, AFollowerStepsOnlyWhenTheLeaderIsThreeCellsAway) {
  // With the leader 6 cells right the monster steps; at 2 cells it stays; at 3 it steps again.
  Turn();
  EXPECT_TRUE(At(kSlot, 21, 20));
  Slot(5).Xpos = 23;
  Turn();
  EXPECT_TRUE(At(kSlot, 21, 20)) << "distance 2";
  Slot(5).Xpos = 24;
  Turn();
  EXPECT_TRUE(At(kSlot, 22, 20));
}

TEST_F(MonsterFollowTest, WithoutALeaderItWaitsAndWhenTheLeaderLeftItGuards) {
  M().Leader = 0;
  Turn();
  EXPECT_TRUE(At(kSlot, 20, 20));
  EXPECT_EQ(M().Mode, MonsterModeFollow);

  M().Leader = 5;
  Slot(5).UUID = 778;  // the slot now holds another character
  Turn();
  EXPECT_TRUE(At(kSlot, 20, 20));
  EXPECT_EQ(M().Mode, MonsterModeGuard);
}

TEST_F(MonsterFollowTest, ALeaderIndexOffTheTableIsAFaultAndNoStep) {
  // Slot 9000 lies outside the player table; the lookup fails inside the guard, which logs it
  // under the function's name.
  M().Leader = 9000;
  Turn();
  EXPECT_TRUE(At(kSlot, 20, 20));
  EXPECT_TRUE(Logged("Error_modMonster_Goto_Home"));
}

TEST_F(MonsterFollowTest, AStalkerGoesOnceItsCharacterDiedButStillSteps) {
  M().Stalking = -1;
  M().StalkTarget = 3;
  Slot(5).Deaths = 3;
  // Deaths equal to StalkTarget keeps the stalker. One more death flags it, yet on that turn it
  // still steps a second cell toward the leader.
  Turn();
  EXPECT_EQ(M().RemoveFlag, 0);
  Slot(5).Deaths = 4;
  Turn();
  EXPECT_EQ(M().RemoveFlag, -1);
  EXPECT_TRUE(At(kSlot, 22, 20));
}

TEST_F(MonsterFollowTest, AStalkerFindsItsCharacterInANewSlotAndEndsItsDeathProtection) {
  M().Stalking = -1;
  M().PathTime = 5;
  // Slot 5 no longer holds the owner, so the stalker searches and finds UUID 777 in slot 9, six
  // cells below.
  Slot(5).UUID = 0;
  world.Character(2, 9, 20, 26, 0, "Again");
  Slot(9).UUID = 777;
  Slot(9).DeathProtectTime = GetTime() + 60;
  Turn();
  EXPECT_EQ(M().Leader, 9);
  EXPECT_EQ(M().PathTime, 0);
  EXPECT_EQ(Slot(9).DeathProtectTime, GetTime());
  EXPECT_TRUE(At(kSlot, 20, 21));
}

TEST_F(MonsterFollowTest, AStalkerWhoseCharacterStaysAwayGoesAfter300Seconds) {
  M().Stalking = -1;
  Slot(5).InUse = 0;
  Turn();
  const double deadline = GetTime() + 300;
  EXPECT_FLOAT_EQ(static_cast<float>(M().PathTime), static_cast<float>(deadline));
  // Advancing without Turn lands exactly on the deadline, which is not yet past; the next Turn
  // adds 2 seconds and flags removal.
  clock.Advance(300);  // exactly at the deadline
  modMonster_Goto_Home(1);
  EXPECT_EQ(M().RemoveFlag, 0);
  Turn();
  EXPECT_EQ(M().RemoveFlag, -1);
  EXPECT_TRUE(At(kSlot, 20, 20));
}

class MonsterPathWalkTest : public MonsterHomingTest {
 protected:
  void SetUp() override {
    MonsterHomingTest::SetUp();
    Def().Sim = 1;
  }
};

TEST_F(MonsterPathWalkTest, APathOfNStepsIsWalkedInNTurnsAroundWhatStandsInTheWay) {
  M().HomeX = 24;
  M().HomeY = 20;
  for (int y = 18; y <= 22; ++y) Block(static_cast<std::int16_t>(150 + y), 22, y);
  Turn();
  // The path ends at index 99 and the first step has already advanced the index. So 100 minus the
  // index before that step counts the steps: an index of 95 gives 100 - 94 = 6.
  const int steps = 100 - (Slot(kSlot).PathIndex - 1);
  EXPECT_EQ(steps, 6) << "around the posts at x 22";
  // The remaining steps reach home, and passing index 99 wraps the index to 0.
  for (int i = 1; i < steps; ++i) Turn();
  EXPECT_TRUE(At(kSlot, 24, 20));
  EXPECT_EQ(Slot(kSlot).PathIndex, 0);
}

TEST_F(MonsterPathWalkTest, WithoutAPathItStepsStraight) {
  M().HomeX = 30;
  M().HomeY = 20;
  // Walls ring the home cell, so no path exists and the walker steps straight.
  for (int x = 29; x <= 31; ++x) {
    for (int y = 19; y <= 21; ++y) {
      if (x != 30 || y != 20) Wall(x, y);
    }
  }
  Turn();
  EXPECT_TRUE(At(kSlot, 21, 20));
  EXPECT_EQ(Slot(kSlot).PathIndex, 0);
}

TEST_F(MonsterPathWalkTest, AStoredIndexBeyondThePathStartsANewSearch) {
  M().HomeX = 20;
  M().HomeY = 23;
  Slot(kSlot).PathIndex = 300;
  Turn();
  // Index 300 counts as no path. A new search finds a 3-step path starting at 97, and after one
  // step down the index is 98.
  EXPECT_EQ(Slot(kSlot).Ypos, 21);
  EXPECT_EQ(Slot(kSlot).PathIndex, 98);
}

TEST_F(MonsterPathWalkTest, AFailedStepDropsThePath) {
  M().HomeX = 20;
  M().HomeY = 23;
  Turn();
  ASSERT_EQ(Slot(kSlot).PathIndex, 98);
  // StandStill makes the move fail, which clears the stored path.
  Def().StandStill = -1;
  Turn();
  EXPECT_EQ(Slot(kSlot).PathIndex, 0);
}

}  // namespace
