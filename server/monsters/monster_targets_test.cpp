/*
 * Tests of the target search and the friends' alert. Monster 1 stands in slot kSelf at (30,30) and
 * searches with range 4 among characters put into slots 1 to 3. The cases cover ring order at
 * equal distance, how the chase counter widens and ends a search, stalkers, clones, and who an
 * alert wakes. Slots and cells are reused from case to case, so each table loop clears the
 * presence cells it filled before the next case runs.
 */
#include "monsters/monster_targets.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/settings/settings.h"
#include "monsters/monster_turn_test_fixture.h"

namespace {

constexpr std::int16_t kSelf = 100;

class NearestEnemyTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    Settings.MONSTERCHASE = 15;
    // Every distance in these tests is counted from (30,30), the monster's cell and home.
    Add(1, kSelf, 30, 30);
  }
  static MonsterRecord& M() { return Monsters.at(1); }
  static PlayerRecord& S() { return PlayerAt(kSelf); }
  // Slot and connection are the same number. The slot is returned so a case can compare it
  // directly with the search result.
  std::int16_t Player_At(std::int16_t slot, int x, int y) {
    world.Character(slot, slot, x, y);
    return slot;
  }
};

// Both characters of a case stand on the same ring, or the first on a nearer one, and the first
// must win. The (31,29) case shows that b leads the walk: the right column's cell at b = -1 comes
// before the left column's cell at b = 0.
TEST_F(NearestEnemyTest, AtEqualDistanceTheRingOrderDecides) {
  struct Case {
    std::pair<int, int> first, second;  // the one met first, the other
  };
  const Case cases[] = {
      {{29, 30}, {31, 30}},  // left column before right column
      {{31, 30}, {30, 29}},  // columns before rows
      {{30, 29}, {30, 31}},  // top row before bottom row
      {{31, 29}, {29, 30}},  // b runs from -i upward
      {{29, 32}, {32, 30}},  // the nearer ring first, however they lie
  };
  for (const Case& c : cases) {
    const std::int16_t a = Player_At(1, c.first.first, c.first.second);
    Player_At(2, c.second.first, c.second.second);
    EXPECT_EQ(modMonster_Nearest_Enemy(1, 4), a) << c.first.first << "," << c.first.second;
    // Slots 1 and 2 move to new cells each case, so the cells of this case are emptied to keep
    // them from being found in the next.
    Presence_Map.at(c.first.first, c.first.second, 0) = 0;
    Presence_Map.at(c.second.first, c.second.second, 0) = 0;
  }
}

// Without a chase the range stays 4, and a character 5 away is not found. A miss resets Target,
// ChaseCounter and FriendsAlerted to 0.
TEST_F(NearestEnemyTest, NothingInRangeEndsTheChase) {
  Player_At(1, 35, 30);
  S().Target = 1;
  M().FriendsAlerted = 1;
  EXPECT_EQ(modMonster_Nearest_Enemy(1, 4), 0);
  EXPECT_EQ(S().Target, 0);
  EXPECT_EQ(S().ChaseCounter, 0);
  EXPECT_EQ(M().FriendsAlerted, 0);
}

// A counter of 5 triples range 4 to 12. The target 10 away is kept over slot 2, which is only 3
// away. The counter drops by one to 4, and the first search of the chase sets FriendsAlerted.
TEST_F(NearestEnemyTest, AChaserKeepsItsTargetWithinThreeTimesItsSight) {
  Player_At(1, 40, 30);
  Player_At(2, 33, 30);
  S().Target = 1;
  S().ChaseCounter = 5;
  EXPECT_EQ(modMonster_Nearest_Enemy(1, 4), 1);
  EXPECT_EQ(S().ChaseCounter, 4);
  EXPECT_EQ(S().Target, 1);
  EXPECT_EQ(M().FriendsAlerted, 1);
}

// The target is 13 away, beyond the tripled 12. Slot 2 is the first valid slot met, at 5 (slot 3
// is at 9), and it is returned as the second choice while the chase state is cleared.
TEST_F(NearestEnemyTest, AChaserWhoseTargetIsOutOfReachTakesTheSecondChoice) {
  Player_At(1, 43, 30);  // 13 away: beyond 12
  Player_At(2, 35, 30);
  Player_At(3, 39, 30);
  S().Target = 1;
  S().ChaseCounter = 5;
  EXPECT_EQ(modMonster_Nearest_Enemy(1, 4), 2);
  EXPECT_EQ(S().Target, 0);
  EXPECT_EQ(S().ChaseCounter, 0);
  EXPECT_EQ(M().FriendsAlerted, 0);
}

// Without a chase the old target 3 away loses to slot 2 at 2, and Target is cleared.
TEST_F(NearestEnemyTest, AMonsterNotChasingForgetsItsTarget) {
  Player_At(1, 33, 30);
  Player_At(2, 32, 30);
  S().Target = 1;
  EXPECT_EQ(modMonster_Nearest_Enemy(1, 4), 2);
  EXPECT_EQ(S().Target, 0);
}

// The leader in slot 2 is returned though slot 1 is nearer, and Target is left at 1.
TEST_F(NearestEnemyTest, AStalkerTakesItsCharacterAndKeepsItsChaseState) {
  M().Stalking = -1;
  M().Leader = 2;
  Player_At(1, 31, 30);
  Player_At(2, 33, 30);
  S().Target = 1;
  EXPECT_EQ(modMonster_Nearest_Enemy(1, 4), 2);
  EXPECT_EQ(S().Target, 1);
}

// The clone keeps chasing target 1 (counter 3) yet copies from every valid slot it meets. MaxLife
// comes from the target at 4, Level from slot 2 at 2.
TEST_F(NearestEnemyTest, ACloneCopiesEveryValidSlotItMeets) {
  Def().Clone = -1;
  Player_At(1, 34, 30);
  Player_At(2, 32, 30);
  world.Definition(0);  // the blank item its empty weapon hand holds
  PlayerAt(1).MaxLife = 200;
  PlayerAt(2).Level = 9;
  S().Target = 1;
  S().ChaseCounter = 3;
  random.Push(0.99);  // a monster cloned once clones again on such a draw
  EXPECT_EQ(modMonster_Nearest_Enemy(1, 4), 1);
  EXPECT_EQ(M().Cloned, -1);
  EXPECT_EQ(S().MaxLife, 200) << "from the target";
  EXPECT_EQ(S().Level, 9) << "from the other character met on the way";
}

// Range 4 tripled by the chase gives 12: the friend at 12 is woken and the one at 13 is not. With
// FriendsAlerted still set, the second search alerts nobody.
TEST_F(NearestEnemyTest, TheFirstSearchOfAChaseAlertsFriendsWithinTheTripledRangeOnce) {
  Def().HelpFriends = -1;
  Add(2, 101, 42, 30);  // 12 away
  Add(3, 102, 30, 43);  // 13 away
  S().ChaseCounter = 5;
  modMonster_Nearest_Enemy(1, 4);
  EXPECT_EQ(PlayerAt(101).ChaseCounter, 8);
  EXPECT_EQ(PlayerAt(102).ChaseCounter, 0);
  // Cleared so that a repeated alert would show as a nonzero counter.
  PlayerAt(101).ChaseCounter = 0;
  modMonster_Nearest_Enemy(1, 4);
  EXPECT_EQ(PlayerAt(101).ChaseCounter, 0);
}

// Radius 5 with the other monster 3 away. A same-kind monster is woken only when the alerter helps
// and the other has no target. Another kind is woken when it helps and either its Friend entry
// names kKind or its FriendCatagory equals the alerter's Catagory, -1 included.
TEST_F(NearestEnemyTest, WhoAnAlertWakes) {
  constexpr std::int16_t kFriendKind = 6;
  struct Case {
    const char* what;
    std::int16_t alerterHelps, kind, friendHelps, friendNo, friendCatagory, alerterCatagory, target;
    std::int16_t counter;
  };
  const Case cases[] = {
      {"same kind, alerter helps", -1, kKind, 0, 0, 0, 5, 0, 8},
      {"same kind, alerter does not help", 0, kKind, -1, 0, 0, 5, 0, 0},
      {"same kind with a target", -1, kKind, 0, 0, 0, 5, 7, 0},
      {"friend by number", 0, kFriendKind, -1, kKind, 0, 5, 0, 8},
      {"friend by category", 0, kFriendKind, -1, 0, 5, 5, 0, 8},
      {"friend by category -1 of an alerter of category -1", 0, kFriendKind, -1, 0, -1, -1, 0, 8},
      {"listed but not helping", 0, kFriendKind, 0, kKind, 0, 5, 0, 0},
      {"helping but not listed", 0, kFriendKind, -1, 9, 4, 5, 0, 0},
  };
  for (const Case& c : cases) {
    Def().HelpFriends = c.alerterHelps;
    Def().Catagory = c.alerterCatagory;
    // Monster 2 in slot 101 is put in again each case, taking the kind under test.
    Add(2, 101, 33, 30, c.kind);
    Def(kFriendKind).HelpFriends = c.friendHelps;
    Def(kFriendKind).Friend.at(9) = c.friendNo;
    Def(kFriendKind).FriendCatagory.at(9) = c.friendCatagory;
    PlayerAt(101).ChaseCounter = 0;
    PlayerAt(101).Target = c.target;
    modMonster_Alert_Friends(1, 5);
    EXPECT_EQ(PlayerAt(101).ChaseCounter, c.counter) << c.what;
  }
}

}  // namespace
