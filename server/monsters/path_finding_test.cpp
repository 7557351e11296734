/*
 * Checks the monster path search. The fixture puts a monster in slot 100 at (20, 20) and sets
 * PathIndex 42 as a marker. Find writes a goal into the slot and runs modPath_Find, and Walk
 * replays the stored steps to see where they lead. The tests cover short routes, taken goals,
 * clamped goals and a failed search that leaves the path alone. They also cover the list
 * operations, the growth of the node table and corridor routes at the step limit. List_Search
 * repeats the search as a plain list walk, and the last test demands identical outcomes from both,
 * node for node and draw for draw.
 */
#include "monsters/path_finding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "items/map/item_cell_tests.h"
#include "monsters/monster_moves.h"
#include "monsters/monster_turn_test_fixture.h"
#include "monsters/path_directions.h"
#include "platform/random.h"

namespace {

constexpr std::int16_t kSlot = 100;

class PathFindTest : public MonsterTurnTest {
 protected:
  // Maps default to 60; LongPathTest asks for 200 so a corridor of 99 cells fits.
  explicit PathFindTest(std::int16_t mapSize = 60) : MonsterTurnTest(mapSize) {}
  void SetUp() override {
    MonsterTurnTest::SetUp();
    modPath_Init();
    Add(1, kSlot, 20, 20);
    // 42 is no value a search of these tests stores, so a test can tell whether PathIndex was
    // rewritten.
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
    // Steps run from PathIndex to 99; an index of 100 means no step and Walk returns the monster's
    // own cell.
    for (int i = Slot(kSlot).PathIndex; i <= 99; ++i) {
      const int d = Slot(kSlot).PathSteps.at(i);
      // The step codes are laid out like a keypad: for d = 6, (5 % 3) - 1 = +1 in x and 1 - 5 / 3
      // = 0 in y, one cell east.
      x += (d - 1) % 3 - 1;
      y += 1 - (d - 1) / 3;
    }
    return {x, y};
  }
};

TEST_F(PathFindTest, AGoalNextDoorIsOneStep) {
  // One step east from (20, 20): index 100 - 1 = 99 holding code 6.
  EXPECT_EQ(Find(21, 20), -1);
  EXPECT_EQ(Slot(kSlot).PathIndex, 99);
  EXPECT_EQ(Slot(kSlot).PathSteps.at(99), 6);
}

TEST_F(PathFindTest, ARouteToATakenGoalEndsBesideIt) {
  // The goal is six cells away by Chebyshev distance, so the route stops at a free cell one away
  // from it after five steps, index 95.
  world.Character(1, 5, 26, 23);
  EXPECT_EQ(Find(26, 23), -1);
  const PlayerRecord& s = Slot(kSlot);
  EXPECT_EQ(modMisc_Dist(s.PathX, s.PathY, 26, 23), 1);
  EXPECT_EQ(Walk(), std::make_pair(int{s.PathX}, int{s.PathY}));
  EXPECT_EQ(s.PathIndex, 100 - 5);
}

TEST_F(PathFindTest, ATakenGoalBesideTheMonsterIsReachedWithoutAStep) {
  // The walled goal touches the start cell, so the start node already counts as reached: no step
  // is stored, index 100, and the goal becomes the monster's cell.
  Wall(21, 21);
  EXPECT_EQ(Find(21, 21), -1);
  EXPECT_EQ(Slot(kSlot).PathIndex, 100);
  EXPECT_EQ(Slot(kSlot).PathX, 20);
  EXPECT_EQ(Slot(kSlot).PathY, 20);
}

TEST_F(PathFindTest, NoRouteLeavesThePathAsItWas) {
  Enclose(20, 20);
  Slot(kSlot).PathSteps.at(60) = 7;
  // The walls shut the monster in, so the open list empties. The old index 42 and the old step
  // values must survive, since the slot is only written on success.
  EXPECT_EQ(Find(30, 30), 0);
  EXPECT_EQ(Slot(kSlot).PathIndex, 42);
  EXPECT_EQ(Slot(kSlot).PathSteps.at(60), 7);
  EXPECT_EQ(Slot(kSlot).PathSteps.at(99), 0);
}

TEST_F(PathFindTest, AGoalOffTheMapIsClampedIntoIt) {
  Enclose(20, 20);
  // The clamp happens before the search and stays in the slot even though the walled-in search
  // then fails: -5 becomes 0 and 70 becomes the map size 60.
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
    // Each score is also used as the node's x, so modPath_InList can find a node by its score.
    // Nodes 1 to 5 get scores 5, 3, 5, 3, 9.
    const std::int32_t n = modPath_Add(s, 0);
    PathNodes.at(n).Score = s;
    modPath_Push(n, head);
  }
  EXPECT_EQ(modPath_InList(9, 0, head), 5);
  modPath_Remove(3, head);  // the second 5, in the middle
  std::vector<std::int32_t> order;
  for (std::int32_t n; (n = modPath_Pop(head)) != 0;) order.push_back(n);
  // Pop order is by score, then push order: 2 and 4 (score 3), 1 (score 5; node 3 was removed),
  // then 5 (score 9).
  EXPECT_EQ(order, (std::vector<std::int32_t>{2, 4, 1, 5}));
  EXPECT_EQ(head, 0);
}

TEST_F(PathFindTest, TheNodeTableGrowsBy200) {
  PathNodes.Redim(100, false);
  PathNodeCount = 100;
  // A full table of 100 grows by 200, to 300, before handing out node 101.
  EXPECT_EQ(modPath_Add(1, 1), 101);
  EXPECT_EQ(PathNodes.Upper(), 300);
}

class LongPathTest : public PathFindTest {
 protected:
  LongPathTest() : PathFindTest(200) {}
  // A corridor one cell wide along y = 20 from the monster eastward.
  void Corridor(int length) {
    // Walls on both sides and both ends leave only the cells x = 20 to 20 + length on row 20 free,
    // so the route is straight east with no diagonal.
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
  // 98 steps fill indices 100 - 98 = 2 through 99, each one code 6.
  EXPECT_EQ(Slot(kSlot).PathIndex, 2);
  EXPECT_EQ(Slot(kSlot).PathSteps.at(2), 6);
  EXPECT_EQ(Walk(), std::make_pair(118, 20));
}

TEST_F(LongPathTest, A99StepRouteKeepsItsLastStepsAndLeavesTheIndex) {
  Corridor(99);
  EXPECT_EQ(Find(119, 20), -1);
  // This test expects steps written down to index 1 while PathIndex keeps the 42 from SetUp, and
  // index 0 untouched.
  EXPECT_EQ(Slot(kSlot).PathIndex, 42);
  EXPECT_EQ(Slot(kSlot).PathSteps.at(1), 6);
  EXPECT_EQ(Slot(kSlot).PathSteps.at(0), 0);
}

// The search as a plain walk of the linked lists, slow on long searches:
// the order the search must keep, node for node and draw for draw.
std::int16_t List_Search(std::int16_t slot) {
  PlayerRecord& S = PlayerAt(slot);
  // A goal that Map_Check rejects is clamped into 0 to MAPSIZE on both axes before anything else
  // reads it.
  if (Map_Check(S.PathX, S.PathY, 0) == 0) {
    S.PathX = std::clamp<std::int16_t>(S.PathX, 0, Settings.MAPSIZE);
    S.PathY = std::clamp<std::int16_t>(S.PathY, 0, Settings.MAPSIZE);
  }
  const std::int16_t z = S.Zpos, gx = S.PathX, gy = S.PathY;
  // A goal holding a blocking item or a presence can never be stood on, so reaching any cell
  // within one of it counts as success.
  const bool goalTaken = modItem_Block(gx, gy, z, slot) != 0 || Presence_Map.at(gx, gy, z) != 0;
  auto free = [&](std::int16_t x, std::int16_t y) {
    return Map_Check(x, y, z) != 0 && modItem_Block(x, y, z, slot) == 0 && Presence_Map.at(x, y, z) == 0;
  };
  // The table starts at 100 entries and grows by 200, so the loop limit of 2500 lets the search
  // run until the table has grown to 2700.
  PathNodes.Redim(100, false);
  PathNodeCount = 0;
  std::int32_t open = 0, closed = 0;
  const std::int32_t start = modPath_Add(S.Xpos, S.Ypos);
  PathNodes.at(start).Estimate = PathNodes.at(start).Score = modMisc_Dist(S.Xpos, S.Ypos, gx, gy);
  modPath_Push(start, open);
  while (PathNodes.Upper() <= 2500 && open != 0) {
    const std::int32_t c = modPath_Pop(open);
    const std::int16_t cx = PathNodes.at(c).X, cy = PathNodes.at(c).Y;
    // The start node is tested too, which is why a taken goal beside the monster yields a route of
    // zero steps.
    if ((cx == gx && cy == gy) || (goalTaken && modMisc_Dist(gx, gy, cx, cy) < 2)) {
      S.PathX = cx;
      S.PathY = cy;
      modPath_Construct(slot, c);
      return -1;
    }
    // One draw per expanded node chooses a start from 0 to 7. Ten consecutive PathDirections
    // entries are then tried, so the neighbour order, and with it the tie order in the open list,
    // depends on the draw.
    const int first = static_cast<int>(platform::Rnd() * 8);
    for (int k = first; k < first + 10; ++k) {
      const PathOffset o = PathDirections[static_cast<std::size_t>(k)];
      const auto x = static_cast<std::int16_t>(cx + o.dx), y = static_cast<std::int16_t>(cy + o.dy);
      if (!free(x, y)) continue;
      const auto steps = static_cast<std::int16_t>(PathNodes.at(c).Steps + 1);
      std::int32_t* holder = &open;
      // The open list is searched before the closed one; holder records which list the node must
      // be unlinked from before it is pushed again.
      std::int32_t n = modPath_InList(x, y, open);
      if (n == 0) {
        holder = &closed;
        n = modPath_InList(x, y, closed);
      }
      if (n == 0) {
        holder = nullptr;
        n = modPath_Add(x, y);
      } else if (steps >= PathNodes.at(n).Steps) {
        continue;
      }
      PathNode& node = PathNodes.at(n);
      node.Parent = c;
      node.Steps = steps;
      node.Estimate = modMisc_Dist(x, y, gx, gy);
      node.Score = static_cast<std::int16_t>(node.Steps + node.Estimate);
      if (holder != nullptr) modPath_Remove(n, *holder);
      modPath_Push(n, open);
    }
    // The expanded node goes to the closed list only after all its neighbours, so a neighbour
    // search cannot find it in either list while it is being expanded.
    modPath_Push(c, closed);
  }
  return 0;
}

// What a search left: its answer, the slot's route and goal, the nodes it made
// and the next draw after it.
struct Outcome {
  std::int16_t found, index, gx, gy;
  std::vector<std::uint8_t> steps;
  std::int32_t nodes;
  double nextDraw;
  bool operator==(const Outcome&) const = default;
};

TEST_F(PathFindTest, TheSearchFindsTheRoutesOfTheListWalkAmongScatteredWalls) {
  // Walls on about a quarter of the cells, people standing about and a
  // walled-in cell: goals near and far, free, walled, taken, and one shut off
  // that the search gives up on when it runs out of nodes.
  std::mt19937 layout(11);
  std::uniform_int_distribution<int> cell(0, 60);
  for (int i = 0; i < 900; ++i) {
    const int x = cell(layout), y = cell(layout);
    if (modMisc_Dist(x, y, 20, 20) > 1) Wall(x, y);
  }
  Block(120, 24, 27);
  Block(121, 30, 12);
  Enclose(50, 50);
  const std::pair<int, int> goals[] = {{24, 27}, {30, 12}, {50, 50}, {21, 21}, {20, 20}, {39, 4},  {17, 51},
                                       {26, 46}, {11, 19}, {57, 44}, {21, 3},  {39, 23}, {44, 44}, {27, 18}};

  platform::GameRandom draws;
  platform::SetRandomSource(&draws);
  // Every run starts from this copy, so both searches see the same starting slot.
  const PlayerRecord before = Slot(kSlot);
  std::uint64_t seed = 1;
  for (const auto& goal : goals) {
    const int gx = goal.first, gy = goal.second;
    SCOPED_TRACE(std::to_string(gx) + ", " + std::to_string(gy));
    auto run = [&](auto&& search) {
      Slot(kSlot) = before;
      Slot(kSlot).PathX = static_cast<std::int16_t>(gx);
      Slot(kSlot).PathY = static_cast<std::int16_t>(gy);
      // Both searches get the same seed per goal; the draw taken after each one shows whether they
      // used the same number of draws.
      draws.Seed(seed);
      const std::int16_t found = search(kSlot);
      const PlayerRecord& s = Slot(kSlot);
      return Outcome{found, s.PathIndex, s.PathX, s.PathY, {s.PathSteps.begin(), s.PathSteps.end()},
                     PathNodeCount, draws.Next()};
    };
    const Outcome fast = run(modPath_Find);
    const Outcome walked = run(List_Search);
    EXPECT_TRUE(fast == walked) << "found " << fast.found << " / " << walked.found << ", nodes " << fast.nodes << " / "
                                << walked.nodes;
    ++seed;
  }
  // Puts back the fixture's random source so later tests are unaffected by the seeded one.
  platform::SetRandomSource(&random);
}

}  // namespace
