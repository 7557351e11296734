/*
 * Checks where modWorld_Add_Player puts a slot and what modWorld_Remove_Player clears. The test
 * map has item 50 blocking movement, and Occupy marks a cell with a value no test slot owns.
 * Expected cells are traced in visiting order: first neighbours column by column (dx outer, dy
 * inner), then rings growing outward from the start cell.
 */
#include "world/view/presence.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/misc/animation.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"
#include "protocol/messages/effect_messages.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

namespace {

class PresenceTest : public ViewTest {
 protected:
  void SetUp() override { world.Definition(50).BlockMovement = -1; }
  void TearDown() override { Animations.clear(); }

  // A slot not yet on the map at (x, y, z): a character with a connection, or a monster.
  PlayerRecord& Newcomer(std::int16_t slot, bool character, int x, int y, int z = 0) {
    // Clearing the cell after creation makes the slot start unmarked at its stored place.
    PlayerRecord& p = character ? world.Character(slot, slot, x, y, z) : world.Monster(slot, 1, x, y, z);
    Presence_Map.at(x, y, z) = 0;
    return p;
  }
  void Occupy(int x, int y, int z = 0) { Presence_Map.at(x, y, z) = 199; }
  std::pair<int, int> Where(std::int16_t slot) { return {PlayerAt(slot).Xpos, PlayerAt(slot).Ypos}; }
  bool MarkedAt(std::int16_t slot, int x, int y, int z = 0) { return Presence_Map.at(x, y, z) == slot + 1; }
};

// The slot's own position skips the item block test, so the blocking item 50 does not matter.
TEST_F(PresenceTest, AFreeOwnCellIsTakenWhateverItemLiesThere) {
  Newcomer(1, true, 10, 10);
  world.Item(50, 10, 10);
  modWorld_Add_Player(1);
  EXPECT_TRUE(MarkedAt(1, 10, 10));
  EXPECT_EQ(Where(1), std::make_pair(10, 10));
}

// Neighbour order from (10, 10): (9, 9) is taken and (9, 10) holds the blocking item, so (9, 11),
// the third cell tried, is the first free one.
TEST_F(PresenceTest, ACharacterTakesTheFirstFreeNeighbourInColumnOrder) {
  Newcomer(1, true, 10, 10);
  Occupy(10, 10);
  Occupy(9, 9);
  world.Item(50, 9, 10);  // blocks
  modWorld_Add_Player(1);
  EXPECT_TRUE(MarkedAt(1, 9, 11));
  EXPECT_EQ(Where(1), std::make_pair(9, 11));
}

TEST_F(PresenceTest, ACharacterWithNoNeighbourFreeGoesToItsResurrectionPoint) {
  PlayerRecord& p = Newcomer(1, true, 10, 10);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) Occupy(10 + dx, 10 + dy);
  }
  p.ResXpos = 30;
  p.ResYpos = 31;
  p.ResZpos = 1;
  modWorld_Add_Player(1);
  EXPECT_TRUE(MarkedAt(1, 30, 31, 1));
  EXPECT_EQ(p.Zpos, 1);
}

// Ring 1 around (30, 30) starts at dx -1, dy -1: (29, 29) is taken, so (29, 30) comes next.
TEST_F(PresenceTest, ATakenResurrectionPointStartsTheWideningSearchThere) {
  PlayerRecord& p = Newcomer(1, true, 10, 10);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) Occupy(10 + dx, 10 + dy);
  }
  p.ResXpos = 30;
  p.ResYpos = 30;
  Occupy(30, 30);
  Occupy(29, 29);
  modWorld_Add_Player(1);
  EXPECT_TRUE(MarkedAt(1, 29, 30));
  EXPECT_EQ(Where(1), std::make_pair(29, 30));
}

// A monster skips the neighbour and resurrection steps. Ring 1 around (10, 10) is full, and ring 2
// starts at (8, 8), which is taken, then (8, 9).
TEST_F(PresenceTest, AMonsterSearchesOutwardsFromItsOwnCellRingByRing) {
  PlayerRecord& m = Newcomer(1, false, 10, 10);
  m.ResXpos = 30;
  m.ResYpos = 30;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) Occupy(10 + dx, 10 + dy);
  }
  Occupy(8, 8);
  modWorld_Add_Player(1);
  EXPECT_TRUE(MarkedAt(1, 8, 9));
}

// A position that fails the map test is never marked: the slot is placed as
// if its cell were taken.
TEST_F(PresenceTest, AStoredPositionOffTheMapIsNotMarked) {
  // x 0 fails the map test, and so does every neighbour with x -1 or 0, so (1, 9) is the first
  // cell marked.
  Newcomer(1, true, 0, 10);
  modWorld_Add_Player(1);
  EXPECT_EQ(Presence_Map.at(0, 10, 0), 0);
  EXPECT_TRUE(MarkedAt(1, 1, 9));
  PlayerRecord& m = Newcomer(2, false, 20, 20);
  m.Xpos = m.Ypos = 60;  // beyond the grids
  modWorld_Add_Player(2);
  // From (60, 60), every ring up to radius 20 lies off the map; ring 21 begins at its corner, 60 -
  // 21 = 39.
  EXPECT_TRUE(MarkedAt(2, 39, 39));  // the nearest corner of the map
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(PresenceTest, AResurrectionPointOffTheMapIsNotMarkedEither) {
  PlayerRecord& p = Newcomer(1, true, 10, 10);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) Occupy(10 + dx, 10 + dy);
  }
  p.ResXpos = 40;
  p.ResYpos = 20;
  modWorld_Add_Player(1);
  EXPECT_EQ(Presence_Map.at(40, 20, 0), 0);
  // Ring 1 around the rejected point (40, 20) starts at (39, 19).
  EXPECT_TRUE(MarkedAt(1, 39, 19));
}

// Slot 2's cell holds 3, its own mark, while the stray slot 4 records the same place. Removing 1
// and 3 clears their cells. Removing 4 leaves the mark, since 3 is not 4 + 1. Only slot 1 is a
// character, so only its removal sends the puff that connection 2 receives.
TEST_F(PresenceTest, RemovingClearsOnlyTheSlotsOwnMarkAndACharacterLeavesWithAPuff) {
  Animations.assign(5, AnimationRecord{});
  Animations[4].InUse = -1;
  world.Character(1, 1, 10, 10);
  world.Character(2, 2, 12, 10);
  world.Monster(3, 1, 11, 10);
  PlayerRecord& stray = world.Monster(4, 1, 12, 10);  // recorded where slot 2 stands
  Presence_Map.at(12, 10, 0) = 3;

  modWorld_Remove_Player(1);
  modWorld_Remove_Player(3);
  modWorld_Remove_Player(4);

  EXPECT_EQ(Presence_Map.at(10, 10, 0), 0);
  EXPECT_EQ(Presence_Map.at(11, 10, 0), 0);
  EXPECT_EQ(Presence_Map.at(12, 10, 0), 3);
  clsPktAnimation2 puff;
  puff.AnimationID(4);
  puff.Xpos(10);
  puff.Ypos(10);
  EXPECT_EQ(world.SentTo(2), std::vector<view_test::Bytes>{puff.GetData()});
  EXPECT_EQ(stray.Xpos, 12);
}

TEST_F(PresenceTest, APositionOutsideTheGridsIsLoggedAndSendsNothing) {
  // x 41 lies outside the grids, so the presence lookup fails before any animation is sent.
  world.Character(1, 1, 10, 10).Xpos = 41;
  world.Character(2, 2, 11, 10);
  modWorld_Remove_Player(1);
  EXPECT_TRUE(world.sent.empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error: modWorld_Remove_Player"});
}

TEST_F(PresenceTest, AnUnknownSlotIsLoggedWithItsStage) {
  // Slot 500 fails in PlayerAt while stage is still 0.
  modWorld_Add_Player(500);
  EXPECT_EQ(world.LogLines(),
            std::vector<std::string>{"Error: modWorld_Add_Player : Subscript out of range : stage = 0"});
}

class FullMapPresenceTest : public ViewTest {
 protected:
  FullMapPresenceTest() : ViewTest(25) {}
};

// Every ring search from (5, 5) fails, so the slot keeps its stored place and no error is logged.
TEST_F(FullMapPresenceTest, WithEveryCellTakenTheSlotStandsUnmarked) {
  PlayerRecord& m = world.Monster(1, 1, 5, 5);
  for (int x = 1; x <= 24; ++x) {
    for (int y = 1; y <= 24; ++y) Presence_Map.at(x, y, 0) = 199;
  }
  modWorld_Add_Player(1);
  EXPECT_TRUE(m.Xpos == 5 && m.Ypos == 5);
  EXPECT_TRUE(world.LogLines().empty());
}

}  // namespace
