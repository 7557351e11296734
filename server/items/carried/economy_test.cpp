/*
 * Tests the market counters, the price, the economy.dat image and loader, the /price command and
 * gold payment. SetUp defines gold (value 1, stackable, set as GoldItemID) and a sword (value 100,
 * TraderMax 20). It also sets the stack limit to 1000 and sizes the counter table to 0..300;
 * TearDown puts the table and GoldItemID back. File and Write_File work in the data folder, the
 * same file modItem_Load_Economy reads back in the round trip below.
 */
#include "items/carried/economy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/connections/client_record.h"
#include "items/item_pool.h"
#include "platform/data_folder.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kGold = 2, kSword = 12, kLast = 300;

class EconomyTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    ItemDef& gold = Def(kGold, "Gold", ItemClassMoney);
    gold.Value = 1;
    gold.Stackable = -1;
    GoldItemID = kGold;
    // The trailing blank in this name is trimmed in every message the price command sends.
    ItemDef& sword = Def(kSword, "Sword ");
    sword.Value = 100;
    sword.TraderMax = 20;
    Settings.ITEMSTACKLIMIT = 1000;
    EconomyCounters.Redim(kLast, false);
  }
  void TearDown() override {
    EconomyCounters.Redim(0, false);
    GoldItemID = 0;
    CombatTest::TearDown();
  }
  static std::vector<std::uint8_t> File() {
    std::vector<std::uint8_t> bytes;
    platform::ReadWholeFile(platform::DataPath("economy.dat"), bytes);
    return bytes;
  }
  static void Write_File(const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(platform::WriteFileAtomic(platform::DataPath("economy.dat"), bytes));
  }
  void Price_Command(const std::string& text) { modItem_Set_Player_Price(1, text); }
};

TEST_F(EconomyTest, ThePriceFollowsTheCounterDownToATenthOfTheValue) {
  struct {
    std::int16_t counter;
    std::int32_t price;
  } cases[] = {{0, 100}, {50, 105}, {-10000, 10}, {32000, 3300}};
  // With a step of 10 (TraderMax 20 halved), 50 gives 5% and 105, and -10000 gives -900, which is
  // raised to the floor of 10. 32000 gives 3200% and 3300.
  for (const auto& c : cases) {
    EconomyCounters.at(kSword) = c.counter;
    EXPECT_EQ(modItem_Price(kSword), c.price) << c.counter;
  }
  EconomyCounters.at(kSword) = 50;
  ItemDefs.at(kSword).NoEconomyValueDrop = -1;
  EXPECT_EQ(modItem_Price(kSword), 100);
  ItemDefs.at(kSword).NoEconomyValueDrop = 0;
  Settings.EconomyOn = 0;
  EXPECT_EQ(modItem_Price(kSword), 100);
  Settings.EconomyOn = -1;
  ItemDefs.at(kSword).Value = 0;
  EXPECT_EQ(modItem_Price(kSword), 0);

  ItemDefs.at(kSword).Value = 100;
  ItemDefs.at(kSword).TraderMax = 0;
  // TraderMax 0 divides by zero, and item 301 lies past the tables; both answer 0 and leave one
  // log line each.
  EXPECT_EQ(modItem_Price(kSword), 0);
  EXPECT_EQ(modItem_Price(kLast + 1), 0);
  EXPECT_EQ(world.LogLines(), (std::vector<std::string>{"Error_modItem_Price : Division by zero",
                                                        "Error_modItem_Price : Subscript out of range"}));
}

TEST_F(EconomyTest, PurchasesRaiseTheCounterUpTo32000) {
  struct {
    std::int16_t counter;
    std::int32_t bought;
    std::int16_t after;
  } cases[] = {{31998, 5, 32000}, {32000, 1, 32000}, {-10000, 3, -9997}, {7, 0, 7},
               {7, -50, 7},       {0, 2147483647, 32000}};
  // Sales of 0 or fewer leave 7 untouched, and the largest int32 sale stops at 32000 without
  // wrapping.
  for (const auto& c : cases) {
    EconomyCounters.at(kSword) = c.counter;
    modItem_Bought(kSword, c.bought);
    EXPECT_EQ(EconomyCounters.at(kSword), c.after) << c.counter << " + " << c.bought;
  }
}

TEST_F(EconomyTest, TheDecayLowersEveryCounterButZeroByHalfItsTraderMax) {
  // Widening ItemDefs to 300 gives every counter a definition. Item 300's TraderMax is never set,
  // so its counter stays at 3.
  ItemDefs.Redim(kLast, true);
  ItemDefs.at(kSword).TraderMax = 21;
  ItemDefs.at(20).TraderMax = 21;
  ItemDefs.at(21).TraderMax = 20;
  ItemDefs.at(22).TraderMax = 20;
  ItemDefs.at(23).TraderMax = 20;
  ItemDefs.at(24).TraderMax = -32000;
  EconomyCounters.at(0) = 77;
  EconomyCounters.at(kSword) = 25;
  EconomyCounters.at(20) = 24;
  EconomyCounters.at(21) = 5;
  EconomyCounters.at(22) = 10;
  EconomyCounters.at(23) = -9995;
  EconomyCounters.at(24) = 32000;  // cannot be lowered: logged, and the pass goes on
  EconomyCounters.at(kLast) = 3;
  // 25 - 10.5 = 14.5 and 24 - 10.5 = 13.5 both round to 14. 5 - 10 = -5 and 10 - 10 = 0, while
  // -9995 - 10 stops at -10000. 32000 + 16000 overflows and the counter is kept, and counter 0
  // stays 77.
  modItem_Process_Economy();
  const std::vector<int> after = {EconomyCounters.at(0),  EconomyCounters.at(kSword), EconomyCounters.at(20),
                                  EconomyCounters.at(21), EconomyCounters.at(22),     EconomyCounters.at(23),
                                  EconomyCounters.at(24), EconomyCounters.at(kLast),  EconomyCounters.at(50)};
  EXPECT_EQ(after, (std::vector<int>{77, 14, 14, -5, 0, -10000, 32000, 3, 0}));
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Process_Economy : Overflow"});
}

TEST_F(EconomyTest, TheFileHoldsTheCountThenEveryCounter) {
  EconomyCounters.at(1) = -2;
  EconomyCounters.at(kLast) = 513;
  Write_File(Economy_Image().value());
  const auto bytes = File();
  // The file holds a 2-byte count and 301 counters, 604 bytes in all. The count 300 is 0x012C,
  // stored low byte first. Counter 1 (-2) is FE FF, and counter 300 (513 = 0x0201) ends the file
  // as 01 02.
  ASSERT_EQ(bytes.size(), 604u);
  EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.begin() + 6), (std::vector<int>{0x2C, 0x01, 0, 0, 0xFE, 0xFF}));
  EXPECT_EQ(std::vector<int>(bytes.end() - 2, bytes.end()), (std::vector<int>{0x01, 0x02}));

  EconomyCounters.Redim(0, false);
  modItem_Load_Economy();
  ASSERT_EQ(EconomyCounters.Upper(), kLast);
  EXPECT_EQ(EconomyCounters.at(1), -2);
  EXPECT_EQ(EconomyCounters.at(kLast), 513);

  // A later item.ini with more items keeps the counters and adds zeros.
  modItem_Resize_Economy(350);
  EXPECT_EQ(EconomyCounters.at(kLast), 513);
  EXPECT_EQ(EconomyCounters.at(350), 0);
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(EconomyTest, ADamagedFileStartsWithZeroCounters) {
  auto bytes = std::vector<std::uint8_t>{0x2C, 0x01};
  // The count 0x012C announces 300 counters, which need 604 bytes in all.
  bytes.resize(603, 0x11);  // one byte short of its 300 counters
  Write_File(bytes);
  modItem_Load_Economy();
  EXPECT_EQ(EconomyCounters.Upper(), 0);
  EXPECT_EQ(EconomyCounters.at(0), 0);
  ASSERT_EQ(world.LogLines().size(), 1u);
  EXPECT_EQ(world.LogLines()[0],
            "Error_modItem_Load_Economy : economy.dat is damaged (603 bytes, shorter than its count announces); every "
            "counter starts at 0");

  world.Clear();
  Write_File({0xFF, 0xFF, 0, 0});
  modItem_Load_Economy();
  EXPECT_EQ(EconomyCounters.Upper(), 0);
  EXPECT_EQ(world.LogLines().size(), 1u) << "a negative count is damage too";

  // Bytes left behind by a longer table are never read.
  world.Clear();
  // Count 1 needs 6 bytes: counter 0 is 5, counter 1 is 6, and the trailing 7 is ignored.
  Write_File({0x01, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00});
  modItem_Load_Economy();
  EXPECT_EQ(EconomyCounters.Upper(), 1);
  EXPECT_EQ(EconomyCounters.at(1), 6);
  EXPECT_TRUE(world.LogLines().empty());

  // No file: one counter of 0, quietly.
  ASSERT_EQ(std::remove(platform::DataPath("economy.dat").c_str()), 0);
  modItem_Load_Economy();
  EXPECT_EQ(EconomyCounters.Upper(), 0);
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(EconomyTest, ThePriceCommandListsAndSetsAskingPrices) {
  Price_Command("/price");
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Custom prices on items you are carrying:", 1)});

  world.Clear();
  Hero().Inventory[3] = Item(kSword);
  Hero().Inventory[8] = Item(kSword);
  Hero().Inventory[9] = Item(kGold, 5);
  // Both sword stacks (slots 3 and 8) get 500 and one line each, and the gold in slot 9 is not
  // touched.
  Price_Command("/price 12, 500");
  EXPECT_EQ(Texts(), std::vector<Said>(2, Told("Price of Sword : 500", 6)));
  EXPECT_EQ(Hero().Inventory[8].CustomPrice, 500);

  world.Clear();
  // A name finds the sword just as its number does, and "/PRICE" lists because only its length is
  // checked.
  Price_Command("/price sword");
  Price_Command("/PRICE");
  EXPECT_EQ(Texts(), (std::vector<Said>{Told("Price of Sword : 500", 6), Told("Price of Sword : 500", 6),
                                        Told("Custom prices on items you are carrying:", 1),
                                        Told("    Sword : 500", 1), Told("    Sword : 500", 1)}));

  world.Clear();
  // "lots" fails before any stack changes, so slot 3 keeps 500 and the failure is logged. The
  // unknown name returns silently.
  Price_Command("/price 12, lots");
  Price_Command("/price nothing known, 5");
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(Hero().Inventory[3].CustomPrice, 500);
  EXPECT_EQ(world.LogLines().front(), "Error_modItem_Set_Player_Price : Type mismatch");
}

TEST_F(EconomyTest, GoldIsPaidIntoThePack) {
  EXPECT_TRUE(modItem_Give_Gold(kHero, 40));
  EXPECT_EQ(Hero().Inventory[1].ItemID, kGold);
  EXPECT_EQ(Hero().Inventory[1].Quantity, 40);
  const auto sent = Locations();
  ASSERT_EQ(sent.size(), 1u);
  // The gold lands in the first empty slot, and one location is sent: spot 2 for slot 1.
  EXPECT_EQ(std::vector<int>({sent[0].spot(), sent[0].Index()}), std::vector<int>({2, 1}));

  // A full pack still tops up a gold stack with room.
  for (int s = 2; s <= 50; ++s) Hero().Inventory[s] = Item(kSword);
  // Slot 1's 40 gold takes 60 more to reach 100, the only place left in the pack.
  EXPECT_TRUE(modItem_Give_Gold(kHero, 60));
  EXPECT_EQ(Hero().Inventory[1].Quantity, 100);

  world.Clear();
  // 1001 is above the stack limit of 1000, and 0 and -5 are refused too; nothing is sent for any
  // of them.
  for (std::int32_t amount : {1001, 0, -5}) EXPECT_FALSE(modItem_Give_Gold(kHero, amount)) << amount;
  EXPECT_EQ(Hero().Inventory[1].Quantity, 100);
  EXPECT_TRUE(world.SentTo(1).empty());
  // Every record in the Items pool has item number 0 again, so each coin item that was created was
  // deleted.
  for (const ItemRecord& pooled : Items) EXPECT_EQ(pooled.ItemID, 0) << "the pool gold is freed";
}

}  // namespace
