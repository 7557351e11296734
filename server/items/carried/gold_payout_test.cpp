/*
 * Pays gold through modItem_Pay_Gold with a stack limit of 100 and checks where the coins land and
 * how much is still owed. TearDown clears the global coin number so later tests start without one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/settings/settings.h"
#include "items/carried/economy.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "players/player_record.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kCoin = 3;

class GoldPayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings.ITEMSTACKLIMIT = 100;
    ItemDef& coin = world.Definition(kCoin);
    coin.Class = ItemClassMoney;
    coin.Value = 1;
    coin.Stackable = -1;
    GoldItemID = kCoin;
    world.Character(1, 1, 20, 20).MaxBurden = 1000;
  }
  void TearDown() override { GoldItemID = 0; }
  SmallWorld world;
};

TEST_F(GoldPayoutTest, StacksOfTheLimitEachInItsOwnSlot) {
  PlayerRecord& p = PlayerAt(1);
  p.Inventory[2].ItemID = kCoin;
  p.Inventory[2].Quantity = 10;
  // 250 becomes stacks of 100, 100 and 50 in the free slots 1, 3 and 4; the existing 10 coins in
  // slot 2 are not topped up.
  EXPECT_EQ(modItem_Pay_Gold(1, 250, "unused"), 0);
  EXPECT_EQ(p.Inventory[1].Quantity, 100);
  EXPECT_EQ(p.Inventory[2].Quantity, 10);
  EXPECT_EQ(p.Inventory[3].Quantity, 100);
  EXPECT_EQ(p.Inventory[4].Quantity, 50);
  // Zero and negative amounts create nothing, so slot 5 stays empty.
  EXPECT_EQ(modItem_Pay_Gold(1, 0, "unused"), 0);
  EXPECT_EQ(modItem_Pay_Gold(1, -5, "unused"), 0);
  EXPECT_EQ(p.Inventory[5].ItemID, 0);
}

TEST_F(GoldPayoutTest, WithoutACoinTheCallersLineAndWhatIsOwed) {
  GoldItemID = 0;
  EXPECT_EQ(modItem_Pay_Gold(1, 250, "WARNING_caller : iIndex = 0"), 250);
  ASSERT_FALSE(world.LogLines().empty());
  EXPECT_EQ(world.LogLines().back(), "WARNING_caller : iIndex = 0");
  // The missing coin logs the caller's line once and leaves all 250 owed.
  EXPECT_EQ(world.LogLines().size(), 1u) << "one line, no retries";
  EXPECT_EQ(PlayerAt(1).Inventory[1].ItemID, 0);
}

}  // namespace
