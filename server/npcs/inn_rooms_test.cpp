/*
 * Tests inn rooms in the TameTest world, where kDoor is an inn door definition and definition 21
 * is an active innkeeper renting at inn 7 for 10 days. Door() adds a door of inn 7 to the pool
 * with a given renter, days left and one value for all four code parts. Key() builds a key for inn
 * 7 that stays outside the pool and only has its code compared.
 */
#include "npcs/inn_rooms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "monsters/monster_defs.h"
#include "npcs/tame_test_fixture.h"
#include "npcs/traders.h"
#include "testkit/scripted_random.h"

namespace {

constexpr std::int16_t kDoor = 4;
constexpr std::int16_t kKeeperNo = 21;
// Every door and key here belongs to this inn; kInn + 1 stands for another inn.
constexpr std::int32_t kInn = 7;

class InnTest : public TameTest {
 protected:
  void SetUp() override {
    TameTest::SetUp();
    ItemDef& d = world.Definition(kDoor);
    d.Name.Assign("Inn Door");
    d.InnDoor = -1;
    MonsterDef& keeper = world.MonsterKind(kKeeperNo);
    keeper.Active = -1;
    // The days sit in slot 2, not slot 0, so Days_Of_Inn must scan past the empty slots.
    keeper.QuestGiveInn[2] = kInn;
    keeper.QuestGiveDays[2] = 10;
  }
  std::int32_t Door(std::int32_t uuid, std::int16_t days, std::int16_t code) {
    const std::int32_t i = world.Item(kDoor, 5, 5);
    ItemRecord& d = Items.at(i);
    d.Data8 = kInn;
    d.Data5 = uuid;
    d.Data6 = days;
    d.Data1 = d.Data2 = d.Data3 = d.Data4 = code;
    return i;
  }
  static ItemRecord Key(std::int16_t code) {
    ItemRecord k;
    k.ItemID = 9;
    k.Data1 = k.Data2 = k.Data3 = k.Data4 = code;
    k.Data8 = kInn;
    return k;
  }
};

TEST_F(InnTest, RoomsCountTheirDaysDownAndNewDoorsGetACode) {
  // Rnd yields 0.4 here, so a freshly coded door gets 0.4 × 1000 = 400.
  ScriptedRandom random{0.4};
  const std::int32_t threeAt = Door(50, 3, 120);
  const std::int32_t zeroAt = Door(51, 0, 130);
  const std::int32_t freshAt = Door(0, 0, 0);
  // A free door that already has code 5 keeps it and stays unlocked.
  const std::int32_t codedAt = Door(0, 0, 5);
  // A rented door whose code equals the negated code of a room freed below, showing that the key
  // of 120 does not match it.
  const std::int32_t laterAt = Door(52, 9, -120);
  const ItemRecord& three = Items.at(threeAt);
  const ItemRecord& zero = Items.at(zeroAt);
  const ItemRecord& fresh = Items.at(freshAt);
  const ItemRecord& coded = Items.at(codedAt);
  // Zero goes from 0 to -1 and is freed, while three goes down to 2.
  modMonster_Process_Inn();
  EXPECT_EQ(zero.Data5, 0) << "a room of 0 days ends at the next upkeep";
  EXPECT_EQ(zero.Data1, -130);
  EXPECT_EQ(fresh.Data1, 400);
  EXPECT_EQ(fresh.Locked, -1);
  EXPECT_EQ(coded.Data1, 5);
  EXPECT_EQ(coded.Locked, 0);
  modMonster_Process_Inn();
  EXPECT_EQ(three.Data5, 50);
  EXPECT_EQ(three.Data6, 1);
  // The third upkeep takes three from 1 to 0 and frees it, negating its code.
  modMonster_Process_Inn();
  EXPECT_EQ(three.Data5, 0);
  EXPECT_EQ(three.Data6, 0);
  EXPECT_EQ((std::vector<int>{three.Data1, three.Data2, three.Data3, three.Data4}),
            (std::vector<int>{-120, -120, -120, -120}))
      << "the renter's key fits no more";
  // A key whose room already ended frees nothing more.
  modMonster_Clean_Inn_Key(Key(120), kInn);
  EXPECT_EQ(Items.at(laterAt).Data5, 52);
}

TEST_F(InnTest, AReturnedKeyFreesItsDoor) {
  const std::int32_t otherAt = Door(60, 5, 33);
  const std::int32_t mineAt = Door(61, 5, 44);
  const ItemRecord& other = Items.at(otherAt);
  const ItemRecord& mine = Items.at(mineAt);
  // The code matches, but the inn differs, so the door stays rented.
  modMonster_Clean_Inn_Key(Key(44), kInn + 1);
  EXPECT_EQ(mine.Data5, 61) << "a key of another inn";
  modMonster_Clean_Inn_Key(Key(44), kInn);
  EXPECT_EQ(mine.Data5, 0);
  EXPECT_EQ(mine.Data1, -44);
  EXPECT_EQ(other.Data5, 60);
}

// Each case adds a fresh door rented to the caller. The innkeeper supplies 10 days per renewal.
TEST_F(InnTest, RenewalsAddTheInnsDaysUpTo360) {
  struct Case {
    std::int16_t left;
    std::int16_t after;
    std::string said;
  } cases[] = {
      {350, 360, "You add another 10 v-days to your stay for 360 V-days total"},
      {355, 360, "You may only have up to 360 V-days at any time"},
      {3, 13, "You add another 10 v-days to your stay for 13 V-days total"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.left);
    const std::int32_t i = Door(Me().UUID, k.left, 1);
    // Clears what was recorded, so Texts() holds only this renewal's lines.
    world.Clear();
    EXPECT_TRUE(modMonster_Renew_Inn_Room(kMe, kInn));
    EXPECT_EQ(Texts(), (std::vector<std::string>{k.said, "Please note that 1 v-day is about 1.5 real hours."}));
    EXPECT_EQ(Items.at(i).Data6, k.after);
    // Frees the case's door, so the next case's renewal finds only its own door.
    Items.at(i).Data5 = 0;
  }
  world.Clear();
  // After the loop no door of the inn is rented to the caller.
  EXPECT_FALSE(modMonster_Renew_Inn_Room(kMe, kInn));
  EXPECT_EQ(Texts(), std::vector<std::string>{"You do not have a room at this inn."});
}

}  // namespace
