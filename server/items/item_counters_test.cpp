/*
 * Checks the item counters in a small world with five definitions: a log that degrades to ashes
 * after 10 counts, a day lamp and a night lamp naming each other, and a lockable door. Each test
 * builds a fresh one-unit record with Of and calls one counter repeatedly. It checks which call
 * first returns true and what the record holds afterwards. Settings.SPEEDUPGROWTH and
 * WorldState.Hour are globals the tests set before calling.
 */
#include "items/item_counters.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "players/player_record.h"
#include "testkit/small_world.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kLog = 1;
constexpr std::int16_t kAshes = 2;
constexpr std::int16_t kDayLamp = 3;
constexpr std::int16_t kNightLamp = 4;
constexpr std::int16_t kDoor = 5;

class ItemCountersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ItemDef& log = world.Definition(kLog);
    // The padding checks that the expiry text uses the trimmed name.
    log.Name.Assign("  Oak Log ");
    log.DegradeDelta = 10;
    log.DegradeItem = kAshes;
    // Ashes gets a default definition so the degraded item has one to look up.
    world.Definition(kAshes);
    world.Definition(kDayLamp).NiteID = kNightLamp;
    world.Definition(kNightLamp).DayID = kDayLamp;
    world.Definition(kDoor).Lockable = -1;
    modWorld_Init_State();
  }
  static ItemRecord Of(std::int16_t id) {
    ItemRecord item;
    item.ItemID = id;
    item.Quantity = 1;
    return item;
  }
  SmallWorld world;
};

TEST_F(ItemCountersTest, DegradingCountsCallsPlusTheGrowthSpeedUp) {
  struct Case {
    std::int16_t speedUp;
    int changingCall;
  } cases[] = {{0, 10}, {4, 2}};
  for (const Case& c : cases) {
    Settings.SPEEDUPGROWTH = c.speedUp;
    ItemRecord item = Of(kLog);
    int call = 1;
    while (!modItem_Process_DegradeItem(item)) ++call;
    EXPECT_EQ(call, c.changingCall) << c.speedUp;
    EXPECT_EQ(item.ItemID, kAshes);
    EXPECT_EQ(item.DegradeCount, 0);
  }
}

TEST_F(ItemCountersTest, AnItemThatNeverDegradesKeepsItsCount) {
  ItemRecord item = Of(kLog);
  item.NoDegrade = -1;
  for (int call = 0; call < 20; ++call) EXPECT_FALSE(modItem_Process_DegradeItem(item));
  EXPECT_EQ(item.DegradeCount, 0);
  EXPECT_EQ(item.ItemID, kLog);
}

// Definition 99 is absent, so the count is advanced to 1 before the lookup fails and the guard
// logs.
TEST_F(ItemCountersTest, AnUnknownDefinitionIsLoggedAndKeepsTheAdvancedCount) {
  ItemRecord item = Of(99);
  EXPECT_FALSE(modItem_Process_DegradeItem(item));
  EXPECT_EQ(item.DegradeCount, 1);
  EXPECT_TRUE(Logged(world, "Error_modItem_Process_DegradeItem"));
}

// The door's reset form is itself. It is out of state only by its lock: Locked 0 against
// ResetLocked -1.
TEST_F(ItemCountersTest, AnOpenedDoorLocksAgainAfterItsTimeoutAndThenRests) {
  ItemRecord door = Of(kDoor);
  door.ResetID = kDoor;
  door.ResetTimeout = 3;
  door.ResetLocked = -1;
  door.Data1 = 7;  // its key
  EXPECT_FALSE(modItem_Process_Reset(door));
  EXPECT_FALSE(modItem_Process_Reset(door));
  // The third call reaches ResetTimeout 3. Data1 makes the lockable door relock.
  EXPECT_TRUE(modItem_Process_Reset(door));
  EXPECT_EQ(door.Locked, -1);
  EXPECT_EQ(door.ResetCount, 0);
  // With Locked now equal to ResetLocked, the door is in its reset state and stops counting.
  for (int call = 0; call < 5; ++call) EXPECT_FALSE(modItem_Process_Reset(door));
  EXPECT_EQ(door.ResetCount, 0);
}

// A log resetting into a door swaps on the first call, since the timeout is 1. Without data,
// Locked stays 0 even though the door is lockable.
TEST_F(ItemCountersTest, AResetWithoutDataLeavesTheLockAlone) {
  ItemRecord item = Of(kLog);
  item.ResetID = kDoor;
  item.ResetTimeout = 1;
  EXPECT_TRUE(modItem_Process_Reset(item));
  EXPECT_EQ(item.ItemID, kDoor);
  EXPECT_EQ(item.Locked, 0);
  EXPECT_FALSE(modItem_Process_Reset(item));  // in its reset state now
}

// Each case starts from one form; a change, and so true, is expected only when the expected form
// differs.
TEST_F(ItemCountersTest, DayRunsFromSixToEighteenInclusive) {
  struct Case {
    std::int16_t hour;
    std::int16_t from;
    std::int16_t form;
  } cases[] = {{18, kNightLamp, kDayLamp},
               {19, kDayLamp, kNightLamp},
               {5, kDayLamp, kNightLamp},
               {6, kNightLamp, kDayLamp},
               {12, kDayLamp, kDayLamp}};
  for (const Case& c : cases) {
    WorldState.Hour = c.hour;
    ItemRecord lamp = Of(c.from);
    EXPECT_EQ(modItem_Process_Day_Nite(lamp), c.from != c.form) << c.hour;
    EXPECT_EQ(lamp.ItemID, c.form) << c.hour;
  }
  // The log has neither form, so it never changes.
  ItemRecord plain = Of(kLog);
  EXPECT_FALSE(modItem_Process_Day_Nite(plain));
}

TEST_F(ItemCountersTest, TheOwnerGoesWhenTheCountRunsOut) {
  ItemRecord item = Of(kLog);
  item.OwnerUUID = 42;
  item.OwnerDegradeCount = 2;
  // The count drops from 2 to 1 and the owner stays.
  EXPECT_FALSE(modItem_Process_Degrade_Owner_Item(item));
  EXPECT_EQ(item.OwnerUUID, 42);
  EXPECT_TRUE(modItem_Process_Degrade_Owner_Item(item));
  EXPECT_EQ(item.OwnerUUID, 0);
}

TEST_F(ItemCountersTest, ExpiredMagicTellsOnlyTheCarrier) {
  // The test expects slot 1's text on connection 1.
  world.Character(1, 1, 10, 10);
  // Both times expire: 1 counts down to 0, and 0 goes below it.
  for (const std::int16_t time : {1, 0}) {
    for (const std::int16_t slot : {std::int16_t{1}, std::int16_t{-1}}) {
      // Cleared each round so an earlier round's text cannot satisfy the check.
      world.Clear();
      ItemRecord item = Of(kLog);
      item.MagicWeaponDamage = 5;
      item.MagicTime = time;
      EXPECT_TRUE(modItem_Process_Magic_Degrade(item, slot));
      EXPECT_EQ(item.MagicWeaponDamage, 0);
      EXPECT_EQ(item.MagicTime, 0);
      const bool told = BytesTo(world, 1).find("Your Oak Log's magic has expired.") != std::string::npos;
      EXPECT_EQ(told, slot == 1) << time << " " << slot;
    }
  }
  // A time of 3 only drops to 2, with the damage kept.
  ItemRecord lasting = Of(kLog);
  lasting.MagicWeaponDamage = 5;
  lasting.MagicTime = 3;
  EXPECT_FALSE(modItem_Process_Magic_Degrade(lasting, 1));
  EXPECT_EQ(lasting.MagicTime, 2);
  EXPECT_EQ(lasting.MagicWeaponDamage, 5);
}

}  // namespace
