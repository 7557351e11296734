// The newcomers' island as the move check applies it.
#include <gtest/gtest.h>

#include <functional>

#include "core/settings/settings.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "world/moves/move_check.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

const Said kKeepOut3 = Told("You are forbidden to enter newbie island area!", 3);
const Said kKeepOut4 = Told("You are forbidden to enter newbie island area!", 4);
const char* const kQuota = "You are forbidden to enter mainland area because you already have a player there!";
const char* const kActive =
    "This player has become active and can no longer go back to newbie island and none of your other players can "
    "leave newbie island.";

// Every case steps on the surface without override, from (fromX, fromY) to (toX, toY).
struct Case {
  const char* what;
  int fromX, fromY, toX, toY;
  bool active, quotaFull, admin;
  bool allowed;
  std::vector<Said> told;
};

const Case kCases[] = {
    {"an active character keeps off the island", 201, 150, 200, 150, true, false, false, false, {kKeepOut3, kKeepOut4}},
    {"an active character walks the mainland", 201, 150, 202, 150, true, false, false, true, {}},
    {"an administrator goes anywhere", 201, 150, 200, 150, true, false, true, true, {}},
    {"a newcomer reaching the border becomes active",
     199,
     150,
     200,
     150,
     false,
     false,
     false,
     true,
     {Told(kActive, 14), Told(kActive, 8)}},
    {"unless the account has its active characters",
     199,
     150,
     200,
     150,
     false,
     true,
     false,
     false,
     {Told(kQuota, 3), Told(kQuota, 4)}},
    {"such an account's newcomer stays clear of the border",
     150,
     198,
     150,
     199,
     false,
     true,
     false,
     false,
     {Told(kQuota, 3), Told(kQuota, 4)}},
    {"other newcomers go near it", 150, 198, 150, 199, false, false, false, true, {}},
    {"and roam the island", 100, 100, 101, 101, false, true, false, true, {}},
};

class NewcomerIslandTest : public ViewTest, public ::testing::WithParamInterface<Case> {
 public:
  NewcomerIslandTest() : ViewTest(240) {}
};

TEST_P(NewcomerIslandTest, ChecksTheStep) {
  const Case& row = GetParam();
  SCOPED_TRACE(row.what);
  Settings.PLAYERACTIVATION = -1;
  // With a quota of 1, one other active directory entry under the same account name fills it.
  Settings.MAXACTIVEPLAYERS = 1;
  PlayerRecord& p = world.Character(1, 1, row.fromX, row.fromY, 0, "Mover");
  p.ClientName.Assign("Acct");
  p.Active = row.active ? -1 : 0;
  p.Admin = row.admin ? -1 : 0;
  PlayerDirectory.at(1).InUse = -1;
  PlayerDirectory.at(1).ClientName.Assign("Acct");
  if (row.quotaFull) {
    // Entry 7 plays another active character on the same account.
    DirectoryEntry& other = PlayerDirectory.at(7);
    other.InUse = -1;
    other.Active = -1;
    other.ClientName.Assign("Acct");
  }
  EXPECT_EQ(modWorld_Check_Move_Spot(1, row.toX, row.toY, 0, p.Xpos, p.Ypos, 0, 0), row.allowed ? -1 : 0);
  EXPECT_EQ(TextsTo(world, 1), row.told);
}

INSTANTIATE_TEST_SUITE_P(Steps, NewcomerIslandTest, ::testing::ValuesIn(kCases));

class ActivationTest : public ViewTest {
 public:
  ActivationTest() : ViewTest(240) {}
};

TEST_F(ActivationTest, ActivationMovesTheResurrectionPointAndIsLogged) {
  Settings.PLAYERACTIVATION = -1;
  Settings.MAXACTIVEPLAYERS = 1;
  // The leading spaces are trimmed away in the logged note.
  PlayerRecord& p = world.Character(1, 1, 150, 199, 1, "  Mover");
  p.Active = 0;
  // The activation happens on level 1 and with an override as well.
  EXPECT_EQ(modWorld_Check_Move_Spot(1, 150, 200, 1, 150, 199, 1, -1), -1);
  EXPECT_EQ(p.Active, -1);
  EXPECT_EQ(PlayerDirectory.at(1).Active, -1);
  EXPECT_TRUE(p.ResXpos == 151 && p.ResYpos == 201 && p.ResZpos == 1);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"ACTIVENOTE: Mover"});
}

TEST_F(ActivationTest, TheIslandRulesAreOffWithoutActivationOrWithTheIslandDisabled) {
  PlayerRecord& p = world.Character(1, 1, 201, 150, 0, "Mover");
  p.Active = -1;
  // With activation off, an active character may step onto the island.
  EXPECT_EQ(modWorld_Check_Move_Spot(1, 200, 150, 0, 201, 150, 0, 0), -1);
  Settings.PLAYERACTIVATION = -1;
  Settings.DISABLENEWBIEISLAND = -1;
  EXPECT_EQ(modWorld_Check_Move_Spot(1, 200, 150, 0, 201, 150, 0, 0), -1);
  EXPECT_TRUE(world.sent.empty());
}

TEST_F(ActivationTest, AMonsterFollowsItsOwnActiveFlag) {
  Settings.PLAYERACTIVATION = -1;
  world.Monster(2, 1, 201, 150).Active = -1;
  // The monster is refused, and nothing is recorded as sent.
  EXPECT_EQ(modWorld_Check_Move_Spot(2, 200, 150, 0, 201, 150, 0, 0), 0);
  EXPECT_TRUE(world.sent.empty());
}

}  // namespace
