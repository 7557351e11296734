/*
 * Tests the keypad direction helpers and the step with its fall-backs. The tests use the
 * MonsterTurnTest fixture and script each random draw so that every branch is reached on purpose.
 */
#include "monsters/monster_moves.h"

#include <gtest/gtest.h>

#include <vector>

#include "monsters/monster_turn_test_fixture.h"

namespace {

TEST(MonsterMapDirTest, OnlyTheSignsOfTheDifferencesCount) {
  struct Case {
    int x2, y2;
    std::uint8_t d;
  };
  // All cases start from (10, 10). (30, 11) and (10, 0) show that distance is ignored; only the
  // sign of each difference counts.
  const Case cases[] = {{9, 9, 7}, {10, 9, 8}, {11, 9, 9}, {9, 10, 4}, {10, 10, 0},
                        {11, 10, 6}, {9, 11, 1}, {10, 11, 2}, {11, 11, 3}, {30, 11, 3}, {10, 0, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(modMonster_Map_Dir(10, 10, static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2)), c.d)
        << c.x2 << "," << c.y2;
  }
}

TEST(MonsterTurnDirectionTest, EachDirectionTurnsToItsRingNeighbours) {
  struct Case {
    std::uint8_t d, first, second;
  };
  const Case cases[] = {{1, 4, 2}, {2, 3, 1}, {3, 6, 2}, {4, 7, 1}, {6, 9, 3}, {7, 8, 4}, {8, 9, 7}, {9, 8, 6},
                        {0, 0, 0}, {5, 5, 5}, {10, 10, 10}};
  for (const Case& c : cases) {
    // 0.5 sits exactly on the boundary and picks the first neighbour; 0.5000001 lies just above it
    // and picks the second.
    ScriptedRandom random{0.5, 0.5000001};
    EXPECT_EQ(modMonster_Turn_Direction(c.d), c.first) << int(c.d);
    EXPECT_EQ(modMonster_Turn_Direction(c.d), c.second) << int(c.d);
    EXPECT_EQ(random.Used(), 2u) << "a draw is taken even for no step";
  }
}

class MonsterMoveDirTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    // Monster 1 lives in slot 100 at (20, 20). PathIndex 95 is a marker that shows whether a move
    // dropped the path.
    Add(1, 100, 20, 20);
    Slot(100).PathIndex = 95;
  }
  static constexpr std::int16_t kSlot = 100;
};

TEST_F(MonsterMoveDirTest, TowardAnOtherSlotOrAwayFromIt) {
  world.Character(1, 1, 25, 17);
  // The target at (25, 17) lies right and up, which gives 9. Going away gives its opposite, 1. The
  // same cell gives 0 both ways.
  EXPECT_EQ(modMonster_Player_Direction(1, 1, 0), 9);
  EXPECT_EQ(modMonster_Player_Direction(1, 1, -1), 1);
  Slot(1).Xpos = 20;
  Slot(1).Ypos = 20;
  EXPECT_EQ(modMonster_Player_Direction(1, 1, -1), 0);
}

TEST_F(MonsterMoveDirTest, TheDirectStepIsTakenFirst) {
  EXPECT_EQ(modMonster_Move_Dir(1, 6, -1), -1);
  EXPECT_TRUE(At(kSlot, 21, 20));
  // The presence map stores slot + 1, so that 0 can mean an empty cell.
  EXPECT_EQ(Presence_Map.at(21, 20, 0), kSlot + 1);
  EXPECT_EQ(Slot(kSlot).PathIndex, 95);
}

TEST_F(MonsterMoveDirTest, BlockedStepsFallBackToATurnedThenARandomStep) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> blocked;
    // For the direct step 6 from (20, 20): a turn draw of 0.5 gives 9, which is (21, 19), and 0.6
    // gives 3, which is (21, 21). A random draw of 0.1 gives 2, which is (20, 21), and 0.0 gives
    // 1, which is (19, 21).
    std::vector<double> draws;  // the step tries take one draw each
    std::int16_t randomFallback;
    std::int16_t moved;
    int x, y;
    std::int16_t pathIndex;
  };
  const Case cases[] = {
      {"turned, first neighbour", {{21, 20}}, {0, 0.5}, -1, -1, 21, 19, 95},
      {"turned, second neighbour", {{21, 20}}, {0, 0.6}, -1, -1, 21, 21, 95},
      {"random 2", {{21, 20}, {21, 19}}, {0, 0.5, 0, 0.1}, -1, -1, 20, 21, 95},
      // 5 (and 10) are no keypad step: the monster stays yet counts as moved.
      {"random 5", {{21, 20}, {21, 19}}, {0, 0.5, 0, 0.45}, -1, -1, 20, 20, 95},
      {"random 10", {{21, 20}, {21, 19}}, {0, 0.5, 0, 0.99}, -1, -1, 20, 20, 95},
      {"random blocked", {{21, 20}, {21, 19}, {19, 21}}, {0, 0.5, 0, 0.0}, -1, 0, 20, 20, 0},
      {"no random fall-back", {{21, 20}, {21, 19}}, {0, 0.5, 0}, 0, 0, 20, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case reruns SetUp, and the loop end clears the blockers and the monster so the next
    // case starts from a fresh grid.
    SetUp();
    std::int16_t post = 150;
    // Blockers take slots from 150 upward, so cleanup can walk them back.
    for (const auto& [x, y] : c.blocked) Block(post++, x, y);
    ScriptedRandom random;
    for (double d : c.draws) random.Push(d);
    EXPECT_EQ(modMonster_Move_Dir(1, 6, c.randomFallback), c.moved);
    EXPECT_TRUE(At(kSlot, c.x, c.y)) << Slot(kSlot).Xpos << "," << Slot(kSlot).Ypos;
    EXPECT_EQ(Slot(kSlot).PathIndex, c.pathIndex);
    for (std::int16_t s = 150; s < post; ++s) {
      Presence_Map.at(Slot(s).Xpos, Slot(s).Ypos, 0) = 0;
      Slot(s) = BlankPlayer;
    }
    Presence_Map.at(Slot(kSlot).Xpos, Slot(kSlot).Ypos, 0) = 0;
    Slot(kSlot) = BlankPlayer;
  }
}

TEST_F(MonsterMoveDirTest, AStandStillMonsterNeverTriesAndKeepsItsPath) {
  Def().StandStill = -1;
  EXPECT_EQ(modMonster_Move_Dir(1, 6, -1), 0);
  EXPECT_TRUE(At(kSlot, 20, 20));
  EXPECT_EQ(Slot(kSlot).PathIndex, 95);
  // The StandStill check returns before any harm question, so no draw is taken.
  EXPECT_EQ(random.Used(), 0u);
}

TEST_F(MonsterMoveDirTest, AHarmfulCellIsAvoidedUnlessTheMonsterStandsOnHarmAlready) {
  world.Definition(30).StandDamage = 5;
  world.Item(30, 21, 20);
  // Ahead harms (draw 0 < 0.95), here nothing: the turned step is taken.
  random.Push(0);
  random.Push(0.5);
  EXPECT_EQ(modMonster_Move_Dir(1, 6, -1), -1);
  EXPECT_TRUE(At(kSlot, 21, 19));

  // Standing on harm, it may step onto harm: both questions are asked, each with its draw.
  world.Item(30, 21, 19);
  world.Item(30, 22, 19);
  clock.Advance(5);
  ScriptedRandom later{0, 0, 0};
  EXPECT_EQ(modMonster_Move_Dir(1, 6, -1), -1);
  EXPECT_TRUE(At(kSlot, 22, 19));
  EXPECT_GE(later.Used(), 3u);
}

TEST_F(MonsterMoveDirTest, OneTimeInTwentyAHarmfulCellIsIgnored) {
  world.Definition(30).StandDamage = 5;
  world.Item(30, 21, 20);
  random.Push(0.95);
  EXPECT_EQ(modMonster_Move_Dir(1, 6, -1), -1);
  EXPECT_TRUE(At(kSlot, 21, 20));
}

TEST_F(MonsterMoveDirTest, AnUnknownMonsterIsAFaultAndNoStep) {
  // Index 5000 is outside the monster table, so the guard logs the fault and returns 0 without
  // moving anyone.
  EXPECT_EQ(modMonster_Move_Dir(5000, 6, -1), 0);
  EXPECT_TRUE(Logged("Error: modMonster_Move_Dir"));
  EXPECT_TRUE(At(kSlot, 20, 20));
}

}  // namespace
