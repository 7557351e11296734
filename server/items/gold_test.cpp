#include "items/gold.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "players/player_record.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kGold = 1;
constexpr std::int16_t kSilverBar = 2;  // money, but not of value 1
constexpr std::int16_t kApple = 3;

// One item location message: its spot code, the index (slot) and the quantity.
using Slot_Message = std::tuple<int, std::int32_t, std::int32_t>;

class GoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings.ITEMSTACKLIMIT = 100000;
    ItemDef& gold = world.Definition(kGold);
    gold.Class = ItemClassMoney;
    gold.Value = 1;
    gold.Burden = 2;
    gold.Stackable = -1;
    ItemDef& bar = world.Definition(kSilverBar);
    bar.Class = ItemClassMoney;
    bar.Value = 10;
    world.Definition(kApple).Class = ItemClassFood;
    PlayerRecord& p = world.Character(1, 1, 20, 20);
    p.MaxBurden = 10000;
    world.Clear();
  }
  PlayerRecord& Me() { return PlayerAt(1); }
  void Put(int slot, std::int16_t id, std::int32_t quantity) {
    Me().Inventory[slot].ItemID = id;
    Me().Inventory[slot].Quantity = quantity;
  }
  static std::int32_t Dec9(const std::vector<std::uint8_t>& m, std::size_t at) {
    std::int32_t n = 0;
    for (std::size_t i = at; i < at + 9; ++i) n = n * 10 + m[i];
    return n;
  }
  std::vector<Slot_Message> Slot_Messages() const {
    std::vector<Slot_Message> out;
    for (const auto& m : world.SentTo(1))
      if (m.size() >= 31 && m[0] == 19) out.emplace_back(m[7], Dec9(m, 8), Dec9(m, 22));
    return out;
  }
  SmallWorld world;
};

TEST_F(GoldTest, OnlyMoneyOfValueOneIsGold) {
  Put(2, kGold, 40);
  Put(5, kSilverBar, 1000);
  Put(7, kApple, 9);
  Put(9, kGold, 2);
  Put(11, 999, 5);  // a number outside the table is no gold
  EXPECT_EQ(modPlayer_Total_Gold(1), 42);
}

TEST_F(GoldTest, PayingFromTwoStacks) {
  for (int s = 1; s <= 3; ++s) Put(s, kApple, 1);
  Put(4, kGold, 100);
  Put(9, kGold, 100);
  Me().Burden = 400;

  EXPECT_TRUE(modPlayer_Reduce_Gold(1, 150));

  // Slot 4 leaves empty; slot 9 leaves and its 50 come back in the first
  // empty slot, which is slot 4 now.
  EXPECT_EQ(Slot_Messages(), (std::vector<Slot_Message>{{3, 4, 0}, {3, 9, 50}, {2, 4, 50}}));
  EXPECT_EQ(Me().Inventory[4].Quantity, 50);
  EXPECT_EQ(Me().Inventory[9].ItemID, 0);
  EXPECT_EQ(Me().Burden, 100);
  EXPECT_EQ(modPlayer_Total_Gold(1), 50);
}

TEST_F(GoldTest, RefusedPaymentsChangeNothing) {
  struct Case {
    const char* what;
    std::int32_t amount;
  } cases[] = {
      {"more than carried", 201},
      {"a negative amount would create gold", -50},
  };
  for (const Case& c : cases) {
    Put(4, kGold, 100);
    Put(9, kGold, 100);
    Me().Burden = 400;
    world.Clear();
    EXPECT_FALSE(modPlayer_Reduce_Gold(1, c.amount)) << c.what;
    EXPECT_EQ(Me().Inventory[4].Quantity, 100) << c.what;
    EXPECT_EQ(Me().Inventory[9].Quantity, 100) << c.what;
    EXPECT_EQ(Me().Burden, 400) << c.what;
    EXPECT_TRUE(world.SentTo(1).empty()) << c.what;
  }
}

TEST_F(GoldTest, PayingNothing) {
  // With no gold at all nothing happens.
  EXPECT_TRUE(modPlayer_Reduce_Gold(1, 0));
  EXPECT_TRUE(world.SentTo(1).empty());
  // With gold the first stack is taken out and put back, into an earlier empty slot.
  Put(6, kGold, 30);
  Me().Burden = 60;
  EXPECT_TRUE(modPlayer_Reduce_Gold(1, 0));
  EXPECT_EQ(Me().Inventory[1].Quantity, 30);
  EXPECT_EQ(Me().Inventory[6].ItemID, 0);
  EXPECT_EQ(Me().Burden, 60);
}

}  // namespace
