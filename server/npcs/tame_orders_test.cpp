/*
 * Tests the tame orders with the caller kMe owning owner record 1 and tame group 1. Tames are
 * placed with Mine or Tamed and read back through State, whose seven numbers are mode, leader,
 * owner UUID, home x, home y, attack target and use target. world is cleared between calls, so
 * Texts and Said show only the replies of the next call.
 */
#include "npcs/tame_orders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "monsters/monster_targets.h"
#include "npcs/tame_test_fixture.h"
#include "world/world_maps.h"

namespace {

class TameOrdersTest : public TameTest {
 protected:
  void SetUp() override {
    TameTest::SetUp();
    Owner(1, kMe);
    Me().TameGroup = 1;
  }
  // A tame of the caller beside him (at home, no leader, as loaded).
  PlayerRecord& Mine(std::int16_t slot, int x, int y) { return Tamed(slot, 1, x, y); }
  // Puts a tame in the state the follow order leaves, so that orders reaching only followers find
  // it.
  void Follows(std::int16_t slot) {
    Record(slot).Mode = MonsterModeFollow;
    Record(slot).Leader = kMe;
    Record(slot).OwnerUUID = kMe;
  }
  std::vector<int> State(std::int16_t slot) {
    const MonsterRecord& m = Record(slot);
    return {m.Mode, m.Leader, m.OwnerUUID, m.HomeX, m.HomeY, m.AttackTarget, m.UseTarget};
  }
};

// The stranger's tame sits in the west column, which is searched first, so it is the one chosen
// and the refusal ends the order without trying the caller's own tame.
TEST_F(TameOrdersTest, TheAdjacentOrderTakesTheWestColumnFirstWhoeverOwnsIt) {
  Owner(2, 55);
  Tamed(101, 2, 19, 21);  // west column, south row: first
  Mine(102, 21, 19);      // east column, north row
  modMonster_Set_ActiveMode(kMe, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Command failed, no tamed monster to set"}));
  EXPECT_EQ(Record(101).Mode, MonsterModeHome) << "not his: left as it was";
  EXPECT_EQ(Record(102).Mode, MonsterModeHome);

  // Without the other's tame beside him his own is taken.
  Presence_Map.at(19, 21, 0) = 0;
  // Nonzero targets show that a successful order clears them.
  Record(102).AttackTarget = 5;
  Record(102).UseTarget = 9;
  world.Clear();
  modMonster_Set_ActiveMode(kMe, 1);
  EXPECT_EQ(Said(), (std::vector<view_test::Said>{view_test::Told("Command success on Wolf", 14)}));
  // Follow names the caller as leader and owner UUID, leaves home at the tame's spot (21,19) and
  // clears both targets.
  EXPECT_EQ(State(102), (std::vector<int>{1, kMe, kMe, 21, 19, 0, 0}));
  // Repeating the order passes a follower by.
  world.Clear();
  // A tame already in mode 1 is no candidate for mode 1, so nothing is found.
  modMonster_Set_ActiveMode(kMe, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Command failed, no tamed monster to set"}));
}

TEST_F(TameOrdersTest, ANewHomeIsForATameAwayFromHomeAndMakesItsSpotHome) {
  PlayerRecord& t = Mine(101, 21, 21);
  // A freshly placed tame is at home, so mode 3 finds nothing to change.
  modMonster_Set_ActiveMode(kMe, 3);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Command failed, no tamed monster to set"}));
  Follows(101);
  // This old home is replaced by the tame's spot (21,21).
  Record(101).HomeX = 3;
  t.Xpos = 21;
  world.Clear();
  modMonster_Set_ActiveMode(kMe, 3);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Command success on Wolf"}));
  EXPECT_EQ(State(101), (std::vector<int>{0, 0, 0, 21, 21, 0, 0}));
}

TEST_F(TameOrdersTest, TheBurdenStopsOnlyTheOwnersOwnOrdersOfAHeavyTameThatIsNoMule) {
  // MuleDefNo is global, so it is set per case and reset after the loop to keep other tests
  // unaffected.
  MuleDefNo = 0;
  struct Case {
    const char* name;
    std::int32_t burden;
    bool mule, superAdmin, obeys;
  } cases[] = {
      {"exactly 5000", 5000, false, false, true},
      {"5001", 5001, false, false, false},
      {"a mule at 9000", 9000, true, false, true},
      {"a super administrator at 9000", 9000, false, true, true},
  };
  for (const Case& c : cases) {
    PlayerRecord& t = Mine(101, 21, 20);
    Record(101).Mode = MonsterModeHome;
    t.Burden = c.burden;
    // The mule case names the tame's own kind as the mule kind.
    MuleDefNo = c.mule ? kBeast : std::int16_t{0};
    Me().SuperAdmin = c.superAdmin ? -1 : 0;
    world.Clear();
    modMonster_Set_ActiveMode(kMe, 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{c.obeys ? "Command success on Wolf"
                                                          : "Wolf's burden is over 5000 and they cannot move."}))
        << c.name;
    EXPECT_EQ(Record(101).Mode, c.obeys ? MonsterModeGuard : MonsterModeHome) << c.name;
  }
  MuleDefNo = 0;
}

TEST_F(TameOrdersTest, ASuperAdministratorOrAConquestTeamMateCommandsAnyMonsterBeside) {
  PlayerRecord& wild = Beast(101, 20, 21);
  Me().SuperAdmin = -1;
  Me().UUID = 42;
  // Any wild monster beside him obeys a super administrator and takes his UUID as owner UUID.
  modMonster_Set_ActiveMode(kMe, 1);
  EXPECT_EQ(State(101), (std::vector<int>{1, kMe, 42, 20, 21, 0, 0}));

  Me().SuperAdmin = 0;
  // With conquest on, a team mate may command the monster; a different team (3 against 2) is
  // refused and the mode stays home.
  Settings.CONQUEST = -1;
  wild.ConquestTeam = 2;
  Me().ConquestTeam = 2;
  world.Clear();
  modMonster_Set_ActiveMode(kMe, 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Command success on Wolf"}));
  EXPECT_EQ(Record(101).Mode, MonsterModeHome);
  Me().ConquestTeam = 3;
  world.Clear();
  modMonster_Set_ActiveMode(kMe, 2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Command failed, no tamed monster to set"}));
  EXPECT_EQ(Record(101).Mode, MonsterModeHome);
}

TEST_F(TameOrdersTest, GroupOrdersCountTheLiveTamesAndChangeWhatTheirTableSays) {
  Owner(2, 55);
  Mine(101, 30, 30);
  // A heavy tame still obeys group orders, since only the single order tests burden.
  Mine(102, 31, 31).Burden = 9000;  // no burden test here
  Tamed(103, 2, 32, 32);
  // A tame of another group and an unused slot are not counted, which leaves 2.
  Mine(104, 33, 33).InUse = 0;
  for (const std::int16_t s : {101, 102, 103, 104}) {
    Record(s).AttackTarget = 7;
    Record(s).UseTarget = 8;
  }
  struct Case {
    void (*order)(std::int16_t);
    const char* reply;
    std::vector<int> state;  // of slot 102 afterwards
  } cases[] = {
      {modTame_All_Follow, "2 monsters set to follow", {1, kMe, kMe, 31, 31, 7, 8}},
      {modTame_All_Guard, "2 monsters set to guard", {2, kMe, kMe, 31, 31, 7, 8}},
      {modTame_All_Home, "2 monsters set to go home", {0, kMe, kMe, 31, 31, 7, 8}},
  };
  // The cases run in order on the same tames, so leader kMe set by follow is still there after
  // guard and home.
  for (const Case& c : cases) {
    world.Clear();
    c.order(kMe);
    EXPECT_EQ(Texts(), (std::vector<std::string>{c.reply})) << c.reply;
    EXPECT_EQ(State(102), c.state) << c.reply;
  }
  // Moving the tame to x 35 shows that new home takes its present spot: home becomes (35,31).
  PlayerAt(102).Xpos = 35;
  world.Clear();
  modTame_All_NewHome(kMe);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"2 monsters set to new home"}));
  EXPECT_EQ(State(102), (std::vector<int>{0, kMe, kMe, 35, 31, 7, 8}));
  EXPECT_EQ(State(103), (std::vector<int>{0, 0, 0, 32, 32, 7, 8})) << "another's tame";

  // A group without live tames counts 0; no group at all is refused.
  Me().TameGroup = 5;
  world.Clear();
  modTame_All_Home(kMe);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0 monsters set to go home"}));
  // With no group, every group order and every flag order gives the same refusal.
  Me().TameGroup = 0;
  for (void (*order)(std::int16_t) : {modTame_All_Home, modTame_All_Follow, modTame_All_Guard, modTame_All_NewHome,
                                      modTame_All_Enemy, modTame_All_Friend, modTame_All_Ignore}) {
    world.Clear();
    order(kMe);
    EXPECT_EQ(Said(), (std::vector<view_test::Said>{view_test::Told("You do not have any monsters tamed", 6)}));
  }
}

TEST_F(TameOrdersTest, GroupFlagsAndBothIgnoreSwitchesToggleBack) {
  TameOwner& o = TameOwners.at(1);
  modTame_All_Enemy(kMe);
  EXPECT_EQ((std::vector<int>{o.EnemyAll, o.FriendAll}), (std::vector<int>{-1, 0}));
  modTame_All_Friend(kMe);
  EXPECT_EQ((std::vector<int>{o.EnemyAll, o.FriendAll}), (std::vector<int>{0, -1}));
  // Each call flips IgnoreAll between -1 and 0.
  modTame_All_Ignore(kMe);
  EXPECT_EQ(o.IgnoreAll, -1);
  modTame_All_Ignore(kMe);
  EXPECT_EQ(o.IgnoreAll, 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Tamed monsters set to Attack All", "Tamed monsters set to Friend All",
                                                "Tames will ignore everyone", "Tames will NOT ignore everyone"}));

  Owner(2, 55);
  Mine(101, 30, 30);
  Tamed(102, 2, 31, 31);
  world.Clear();
  modTame_Ignore(kMe, "/tameignore 101");
  EXPECT_EQ(Record(101).IgnoreAll, -1);
  modTame_Ignore(kMe, "/tameignore 101");
  EXPECT_EQ(Record(101).IgnoreAll, 0);
  // 102 belongs to group 2, 103 holds no tame, and "x" is not a number; the last gives no reply,
  // only the guard's log line.
  modTame_Ignore(kMe, "/tameignore 102");
  modTame_Ignore(kMe, "/tameignore 103");
  modTame_Ignore(kMe, "/tameignore x");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Wolf will ignore everyone", "Wolf will NOT ignore everyone",
                                                "This monster does not belong to you", "This monster is not tame"}));
  EXPECT_EQ(world.LogLines().back(), "Error_modTame_Ignore : Type mismatch");
}

TEST_F(TameOrdersTest, TheMarchWordsGiveTheirStepsSilently) {
  Mine(101, 30, 30);
  Follows(101);
  struct Case {
    const char* text;
    int dx, dy;
  } cases[] = {
      {"/tamemarch north", 0, -1}, {"/tamemarch N", 0, -1},   {"/tamemarch South", 0, 1}, {"/tamemarch s", 0, 1},
      {"/tamemarch EAST", 1, 0},   {"/tamemarch e", 1, 0},    {"/tamemarch west", -1, 0}, {"/tamemarch W", -1, 0},
      {"/tamemarch southwest", -1, 1}, {"/tamemarch SW", -1, 1}, {"/tamemarch southeast", 1, 1},
      {"/tamemarch se", 1, 1},    {"/tamemarch northwest", -1, -1}, {"/tamemarch nw", -1, -1},
      {"/tamemarch northeast", 1, -1}, {"/tamemarch NE ", 1, -1}, {"/tamemarch northnorth", 0, 0},
      {"/tamemarch ", 0, 0},
  };
  for (const Case& c : cases) {
    Follows(101);
    world.Clear();
    // Every case starts from a follower and ends at home one step from (30,30) with no leader;
    // unknown words and an empty argument give step 0,0.
    modTame_March(kMe, c.text);
    EXPECT_TRUE(world.sent.empty()) << c.text;
    EXPECT_EQ(State(101), (std::vector<int>{0, 0, 0, 30 + c.dx, 30 + c.dy, 0, 0})) << c.text;
  }
}

TEST_F(TameOrdersTest, AttackReachesTheFollowersOnlyAndEndsSilentlyOnWhatMayNotBeATarget) {
  Mine(101, 30, 30);
  Follows(101);
  Mine(102, 31, 31);  // at home, no leader: passed by
  // Each of these targets is unfit: character 2 is not PK, slot 150 is unused, and monster kind 9
  // may not be attacked.
  world.Character(2, 2, 25, 25, 0, "Peaceful");
  world.Character(3, 3, 26, 25, 0, "Killer").PK = -1;
  world.MonsterKind(9).NotAttackable = -1;
  world.Monster(110, 9, 27, 25, 0, "Statue");
  world.Clear();
  for (const char* text : {"/tameattack 2", "/tameattack 150", "/tameattack 110"}) {
    modTame_Attack(kMe, text);
    EXPECT_TRUE(world.sent.empty()) << text;
    EXPECT_EQ(Record(101).AttackTarget, 0) << text;
  }
  // Only the follower takes the killer as target and gets chase counter 100; the tame at home is
  // passed by.
  modTame_Attack(kMe, "/tameattack 3");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"1 tames commanded to attack"}));
  EXPECT_EQ(Record(101).AttackTarget, 3);
  EXPECT_EQ(PlayerAt(101).ChaseCounter, 100);
  EXPECT_EQ(Record(102).AttackTarget, 0);

  // Nobody follows: the count is 0, not a refusal.
  Me().TameGroup = 0;
  Record(101).Leader = 0;
  world.Clear();
  modTame_Attack(kMe, "/tameattack 3");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0 tames commanded to attack"}));
}

TEST_F(TameOrdersTest, AnAttackOrderIsDroppedOnceItsSlotHoldsSomeoneElse) {
  Mine(101, 30, 30);
  Follows(101);
  PlayerRecord& killer = world.Character(3, 3, 31, 30, 0, "Killer");
  killer.PK = -1;
  modTame_Attack(kMe, "/tameattack 3");
  const std::int16_t m = PlayerAt(101).MonsterIndex;
  EXPECT_TRUE(Tame_Attack_Target_Holds(m));
  EXPECT_EQ(Record(101).AttackTarget, 3);
  // He leaves, and another character takes his slot.
  killer.UUID = 99;
  EXPECT_FALSE(Tame_Attack_Target_Holds(m));
  EXPECT_EQ(Record(101).AttackTarget, 0);
}

TEST_F(TameOrdersTest, UseSendsTheFollowersToTheItemWithTheOwnersApartment) {
  Mine(101, 30, 30);
  Follows(101);
  Mine(102, 31, 31);
  world.Definition(4).Name.Assign("Anvil");
  const std::int32_t anvil = world.Item(4, 25, 25);
  Me().Apartment = 3;
  Me().AptXpos = 4;
  Me().AptYpos = 5;
  Me().AptZpos = 1;
  // The entry after the anvil is free, so the order ends without a reply.
  modTame_Use(kMe, "/tameuse " + std::to_string(anvil + 1));  // a free entry
  EXPECT_TRUE(world.sent.empty());
  modTame_Use(kMe, "/tameuse " + std::to_string(anvil));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"1 tames commanded to use Anvil"}));
  // The follower guards with the anvil as use target and has dropped its leader; the tame at home
  // was no follower.
  EXPECT_EQ(State(101), (std::vector<int>{2, 0, 0, 30, 30, 0, anvil}));
  const PlayerRecord& t = PlayerAt(101);
  EXPECT_EQ((std::vector<int>{t.Apartment, t.AptXpos, t.AptYpos, t.AptZpos}), (std::vector<int>{3, 4, 5, 1}));
  EXPECT_EQ(Record(102).UseTarget, 0);
}

}  // namespace
