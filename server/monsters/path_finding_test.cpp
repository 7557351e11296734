#include "monsters/path_finding.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/misc/misc_geometry.h"
#include "monsters/monster_turn_test_fixture.h"

namespace {

constexpr std::int16_t kSlot = 100;

class PathFindTest : public MonsterTurnTest {
 protected:
  explicit PathFindTest(std::int16_t mapSize = 60) : MonsterTurnTest(mapSize) {}
  void SetUp() override {
    MonsterTurnTest::SetUp();
    modPath_Init();
    Add(1, kSlot, 20, 20);
    Slot(kSlot).PathIndex = 42;
  }
  static std::int16_t Find(int gx, int gy) {
    Slot(kSlot).PathX = static_cast<std::int16_t>(gx);
    Slot(kSlot).PathY = static_cast<std::int16_t>(gy);
    return modPath_Find(kSlot);
  }
  // Walls on the eight cells around (x, y).
  void Enclose(int x, int y) {
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        if (dx != 0 || dy != 0) Wall(x + dx, y + dy);
      }
    }
  }
  // Where the stored steps lead from the monster's cell.
  static std::pair<int, int> Walk() {
    int x = Slot(kSlot).Xpos, y = Slot(kSlot).Ypos;
    for (int i = Slot(kSlot).PathIndex; i <= 99; ++i) {
      const int d = Slot(kSlot).PathSteps.at(i);
      x += (d - 1) % 3 - 1;
      y += 1 - (d - 1) / 3;
    }
    return {x, y};
  }
};

TEST_F(PathFindTest, AGoalNextDoorIsOneStep) {
  EXPECT_EQ(Find(21, 20), -1);
  EXPECT_EQ(Slot(kSlot).PathIndex, 99);
  EXPECT_EQ(Slot(kSlot).PathSteps.at(99), 6);
}

TEST_F(PathFindTest, ARouteToATakenGoalEndsBesideIt) {
  world.Character(1, 5, 26, 23);
  EXPECT_EQ(Find(26, 23), -1);
  const PlayerRecord& s = Slot(kSlot);
  EXPECT_EQ(modMisc_Dist(s.PathX, s.PathY, 26, 23), 1);
  EXPECT_EQ(Walk(), std::make_pair(int{s.PathX}, int{s.PathY}));
  EXPECT_EQ(s.PathIndex, 100 - 5);
}

TEST_F(PathFindTest, ATakenGoalBesideTheMonsterIsReachedWithoutAStep) {
  Wall(21, 21);
  EXPECT_EQ(Find(21, 21), -1);
  EXPECT_EQ(Slot(kSlot).PathIndex, 100);
  EXPECT_EQ(Slot(kSlot).PathX, 20);
  EXPECT_EQ(Slot(kSlot).PathY, 20);
}

TEST_F(PathFindTest, NoRouteLeavesThePathAsItWas) {
  Enclose(20, 20);
  Slot(kSlot).PathSteps.at(60) = 7;
  EXPECT_EQ(Find(30, 30), 0);
  EXPECT_EQ(Slot(kSlot).PathIndex, 42);
  EXPECT_EQ(Slot(kSlot).PathSteps.at(60), 7);
  EXPECT_EQ(Slot(kSlot).PathSteps.at(99), 0);
}

TEST_F(PathFindTest, AGoalOffTheMapIsClampedIntoIt) {
  Enclose(20, 20);
  EXPECT_EQ(Find(-5, 70), 0);
  EXPECT_EQ(Slot(kSlot).PathX, 0);
  EXPECT_EQ(Slot(kSlot).PathY, 60);
}

TEST_F(PathFindTest, TheOpenListKeepsScoreOrderAndPushOrderWithinAScore) {
  PathNodes.Redim(100, false);
  PathNodeCount = 0;
  std::int32_t head = 0;
  const std::int16_t scores[] = {5, 3, 5, 3, 9};
  for (std::int16_t s : scores) {
    const std::int32_t n = modPath_Add(s, 0);
    PathNodes.at(n).Score = s;
    modPath_Push(n, head);
  }
  EXPECT_EQ(modPath_InList(9, 0, head), 5);
  modPath_Remove(3, head);  // the second 5, in the middle
  std::vector<std::int32_t> order;
  for (std::int32_t n; (n = modPath_Pop(head)) != 0;) order.push_back(n);
  EXPECT_EQ(order, (std::vector<std::int32_t>{2, 4, 1, 5}));
  EXPECT_EQ(head, 0);
}

TEST_F(PathFindTest, TheNodeTableGrowsBy200) {
  PathNodes.Redim(100, false);
  PathNodeCount = 100;
  EXPECT_EQ(modPath_Add(1, 1), 101);
  EXPECT_EQ(PathNodes.Upper(), 300);
}

class LongPathTest : public PathFindTest {
 protected:
  LongPathTest() : PathFindTest(200) {}
  // A corridor one cell wide along y = 20 from the monster eastward.
  void Corridor(int length) {
    for (int x = 19; x <= 20 + length + 1; ++x) {
      Wall(x, 19);
      Wall(x, 21);
    }
    Wall(19, 20);
    Wall(20 + length + 1, 20);
  }
};

TEST_F(LongPathTest, A98StepRouteFillsTheStepsFrom2) {
  Corridor(98);
  EXPECT_EQ(Find(118, 20), -1);
  EXPECT_EQ(Slot(kSlot).PathIndex, 2);
  EXPECT_EQ(Slot(kSlot).PathSteps.at(2), 6);
  EXPECT_EQ(Walk(), std::make_pair(118, 20));
}

TEST_F(LongPathTest, A99StepRouteKeepsItsLastStepsAndLeavesTheIndex) {
  Corridor(99);
  EXPECT_EQ(Find(119, 20), -1);
  EXPECT_EQ(Slot(kSlot).PathIndex, 42);
  EXPECT_EQ(Slot(kSlot).PathSteps.at(1), 6);
  EXPECT_EQ(Slot(kSlot).PathSteps.at(0), 0);
}

}  // namespace
