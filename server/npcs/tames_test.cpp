/*
 * Exercises the owner-table services in the TameTest world: adding tames, and reusing or growing
 * owner records. It also covers faction effects, counting, deleting, telling an owner and removing
 * a group. Each test builds owner records with Owner and monsters with Beast or Tamed in slots
 * from 100. It then reads the table, the slots and the sent texts.
 */
#include "npcs/tames.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "modes/factions.h"
#include "npcs/tame_test_fixture.h"

namespace {

class TamesTest : public TameTest {};

TEST_F(TamesTest, AddMakesAFollowerAndTheSecondTameKeepsTheOwnersRecord) {
  // Slot 100 is paired with monster record 1 and starts out targeting and chasing the tamer, so
  // the test can see that taming clears both.
  PlayerRecord& t = Beast(100, 21, 20);
  t.Target = kMe;
  t.ChaseCounter = 9;
  modTame_Add(kMe, 100);
  EXPECT_EQ(t.TameOwnerIndex, 1);
  EXPECT_EQ(t.TameGroup, 1);
  EXPECT_EQ(t.TameLevel, 1);
  EXPECT_EQ(t.Target, 0);
  EXPECT_EQ(t.ChaseCounter, 0);
  EXPECT_EQ(Me().TameGroup, 1);
  EXPECT_EQ((std::vector<int>{Record(100).Mode, Record(100).Leader, Record(100).OwnerUUID}),
            (std::vector<int>{MonsterModeFollow, kMe, 1}));
  const TameOwner& o = TameOwners.at(1);
  // A new record starts with FriendAll set and the other flags clear.
  EXPECT_EQ((std::vector<int>{o.Active, o.OwnerUUID, o.FriendAll, o.EnemyAll, o.IgnoreAll}),
            (std::vector<int>{-1, 1, -1, 0, 0}));

  // The group's lists and flags stay with a second tame; its level too.
  TameOwners.at(1).FriendAll = 0;
  TameOwners.at(1).EnemyAll = -1;
  TameOwners.at(1).FriendUUID.at(4) = 77;
  TameOwners.at(1).Spare[98] = 5;
  // A level of 4 is above zero, so modTame_Add keeps it.
  Beast(101, 22, 20).TameLevel = 4;
  modTame_Add(kMe, 101);
  EXPECT_EQ(PlayerAt(101).TameOwnerIndex, 1);
  EXPECT_EQ(PlayerAt(101).TameLevel, 4);
  EXPECT_EQ((std::vector<int>{o.FriendAll, o.EnemyAll, o.FriendUUID.at(4), o.Spare[98]}),
            (std::vector<int>{0, -1, 77, 5}));
  // Both tames name record 1, whose UUID is 1.
  EXPECT_EQ(modTame_Count(1), 2);

  // Another owner takes a tame over; its former owner is not told.
  world.Character(2, 2, 25, 25, 0, "Thief");
  // Clearing the sent texts means the final check sees only what this modTame_Add sends.
  world.Clear();
  // No record has UUID 2, so the first free record, 2, is taken, and slot 101 moves from record 1
  // to record 2.
  modTame_Add(2, 101);
  EXPECT_EQ(PlayerAt(101).TameOwnerIndex, 2);
  EXPECT_EQ(Record(101).Leader, 2);
  EXPECT_EQ(modTame_Count(1), 1);
  EXPECT_EQ(modTame_Count(2), 1);
  EXPECT_TRUE(world.sent.empty());
}

TEST_F(TamesTest, OwnersBeyondAFullTableGetRecord125OfANewBlockThenTheFreeOnesAfter100) {
  // Fills all 100 records as active, so neither loop of Owner_Record_For finds one.
  for (int g = 1; g <= 100; ++g) Owner(g, 1000 + g);
  Beast(100, 21, 20);
  modTame_Add(kMe, 100);
  EXPECT_EQ(TameOwners.Upper(), 150);
  EXPECT_EQ(PlayerAt(100).TameOwnerIndex, 125);
  world.Character(2, 2, 25, 25, 0, "Second");
  Beast(101, 26, 25);
  modTame_Add(2, 101);
  // The second new owner gets 101, the first free record of the grown block.
  EXPECT_EQ(PlayerAt(101).TameOwnerIndex, 101);

  // A deleted owner's record is taken again, by the next new owner.
  modTame_Delete(1001);
  world.Character(3, 3, 30, 30, 0, "Third");
  Beast(102, 31, 30);
  // Deleting UUID 1001 zeroed record 1's UUID, so UUID 3 matches nothing and record 1 is the first
  // free one.
  modTame_Add(3, 102);
  EXPECT_EQ(PlayerAt(102).TameOwnerIndex, 1);
}

TEST_F(TamesTest, AnOwnerRecordOfTheSameUuidIsFoundEvenWhenFree) {
  TameOwners.at(7).OwnerUUID = kMe;  // freed, but once his
  TameOwners.at(7).FriendUUID.at(0) = 9;
  Beast(100, 21, 20);
  // Record 1 is also free, but the UUID loop runs first and finds 7.
  modTame_Add(kMe, 100);
  EXPECT_EQ(PlayerAt(100).TameOwnerIndex, 7);
  // Made anew: a free record keeps nothing of before.
  EXPECT_EQ(TameOwners.at(7).FriendUUID.at(0), 0);
  EXPECT_EQ(TameOwners.at(7).Active, -1);
}

TEST_F(TamesTest, FactionRulesGiveATroopTheFactionsImageAndAnyTameTheFaction) {
  Factions.Redim(3, false);
  Factions.at(3).Image = 444;
  Me().FactionID = 3;
  Settings.FactionTroops = {0, kBeast};
  struct Case {
    std::int16_t rules;
    std::int16_t monsterNo;
    int faction, image;
  } cases[] = {{-1, kBeast, 3, 444}, {-1, 6, 3, 12}, {0, kBeast, 0, 12}};
  for (const Case& c : cases) {
    PlayerRecord& t = Beast(100, 21, 20);
    t.MonsterNo = c.monsterNo;
    t.Image = 12;
    t.FactionID = 0;
    // Slot 100 is rebuilt each round and made wild again, so each case runs modTame_Add from the
    // same start.
    t.TameOwnerIndex = 0;
    Settings.FACTIONRULES = c.rules;
    modTame_Add(kMe, 100);
    EXPECT_EQ(t.FactionID, c.faction) << c.rules << " " << c.monsterNo;
    EXPECT_EQ(t.Image, c.image) << c.rules << " " << c.monsterNo;
  }
}

TEST_F(TamesTest, CountLeavesOutOtherOwnersFreeSlotsAndMakesAnUnknownOwnerWild) {
  Owner(1, kMe);
  Owner(2, 55);
  Tamed(100, 1);
  Tamed(101, 2);
  Tamed(102, 1).InUse = 0;
  // 120 is beyond Upper of 100, so counting resets this slot's index to 0.
  Tamed(103, 120);  // beyond the 100 records
  Tamed(104, 1);
  // Slots 100 and 104 count. Slot 101 belongs to UUID 55, and slot 102 is not in use.
  EXPECT_EQ(modTame_Count(kMe), 2);
  EXPECT_EQ(PlayerAt(103).TameOwnerIndex, 0);
  EXPECT_EQ(modTame_Count(99), 0);
}

TEST_F(TamesTest, DeleteClearsOnlyTheFirstRecordInUseOfThatUuid) {
  // Record 2 has the UUID but is inactive, so it is neither deleted nor found.
  TameOwners.at(2).OwnerUUID = 40;  // free
  Owner(5, 40).IgnoreAll = -1;
  Owner(9, 40);
  modTame_Delete(40);
  EXPECT_EQ(TameOwners.at(5).Active, 0);
  EXPECT_EQ(TameOwners.at(5).OwnerUUID, 0);
  EXPECT_EQ(TameOwners.at(5).IgnoreAll, 0);
  EXPECT_EQ(TameOwners.at(9).Active, -1);
  EXPECT_EQ(TameOwners.at(2).OwnerUUID, 40);
  // With record 5 cleared, record 9 is now the first active record for UUID 40.
  EXPECT_EQ(modTame_Get_UUID(40), 9);
}

TEST_F(TamesTest, SendMsgReachesTheOwnerByConnectionWhereverHisSlotLiesAndNobodyOffline) {
  Owner(1, 77);
  Tamed(100, 1);
  modTame_Send_Msg(100, "hello");
  // No connected character has UUID 77 yet.
  EXPECT_TRUE(world.sent.empty()) << "the owner is offline";
  // A character in a slot above 100 is still found by his connection.
  world.Character(4, 150, 40, 40, 0, "High").UUID = 77;
  modTame_Send_Msg(100, "hello");
  // The text arrives on connection 4 in colour 14.
  EXPECT_EQ(Said(4), (std::vector<view_test::Said>{view_test::Told("hello", 14)}));
  world.Clear();
  // An index of 0 fails the lower bound, so nothing is sent.
  PlayerAt(100).TameOwnerIndex = 0;
  modTame_Send_Msg(100, "wild");
  EXPECT_TRUE(world.sent.empty());
}

TEST_F(TamesTest, CleanAllRemovesEveryLiveTameOfTheGroupAndTellsTheOwner) {
  Owner(1, kMe);
  Owner(2, 55);
  Tamed(100, 1, 30, 30);
  Tamed(101, 2, 31, 30);
  Tamed(102, 1, 32, 30);
  modTame_Clean_All(1);
  EXPECT_EQ(PlayerAt(100).InUse, 0);
  EXPECT_EQ(PlayerAt(102).InUse, 0);
  EXPECT_NE(PlayerAt(101).InUse, 0);
  // The removed monster no longer occupies its square on the presence map.
  EXPECT_EQ(Presence_Map.at(30, 30, 0), 0);
  EXPECT_EQ(TameOwners.at(1).Active, -1) << "the record stays";
  // The owner is told once per removed tame, at each tame's position.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"One of your tamed monsters, Wolf, has died at (30, 30)",
                                                "One of your tamed monsters, Wolf, has died at (32, 30)"}));
  world.Clear();
  // No slot names record 3, so nothing is removed.
  modTame_Clean_All(3);
  EXPECT_NE(PlayerAt(101).InUse, 0);
}

}  // namespace
