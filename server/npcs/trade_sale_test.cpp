/*
 * Sends sell requests (trade type 1) from slot 5, where SetUp puts 10 arrows of value 7 and a
 * burden of 10. It then checks coins, both inventories, the trader's purse, and the lines and
 * texts sent back. Besides the fixture's readers, Locations decodes item location messages, so a
 * test can tell whether a slot was redrawn or emptied.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "items/gold.h"
#include "npcs/trade_test_fixture.h"
#include "protocol/messages/location_messages.h"
#include "world/view/view_test_support.h"

namespace {

using view_test::Told;

class TradeSaleTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    Put(Me(), 5, kArrow, 10);
    Me().Burden = 10;
  }
  std::int32_t Coins() { return modPlayer_Total_Gold(kMe); }
  // The item location messages: spot code, slot and quantity.
  std::vector<std::tuple<int, int, std::int32_t>> Locations() const {
    std::vector<std::tuple<int, int, std::int32_t>> out;
    for (const auto& m : world.SentTo(kMe)) {
      // Only 31-byte messages starting with 19 are parsed as item locations; all others are
      // skipped.
      if (m.size() != 31 || m[0] != 19) continue;
      clsPktItemLocation l;
      l.SetData(m);
      out.emplace_back(l.spot(), l.Index(), l.Quantity());
    }
    return out;
  }
};

TEST_F(TradeSaleTest, PartOfAStackPaysHalfTheProduct) {
  Open();
  Trade(1, 5, 3);
  EXPECT_EQ(Coins(), 10) << "half of 3 x 7 is 10.5, which goes to the even 10";
  EXPECT_EQ(Me().Inventory[5].Quantity, 7);
  EXPECT_EQ(Me().Burden, 10 - 3 + 10) << "three arrows off, ten coins on";
  EXPECT_EQ(Shop().TraderGold, 990);
  EXPECT_EQ(Shop().Inventory[1].Quantity, 3);
  // The trader's line (type 0) lists 3 at full value 7; the player's line (type 12) lists the 7
  // left at half value 4.
  EXPECT_EQ(Lines(), (std::vector<Line>{{0, 1, kArrow, 0, 0, 0, 0, 0, 7, 3}, {12, 5, kArrow, 0, 0, 0, 0, 0, 4, 7}}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You sell Good3 for 10 gold"}));
  EXPECT_EQ(EconomyCounters.at(kArrow), 0) << "a sale moves no economy counter";
}

TEST_F(TradeSaleTest, TheLastUnitLeavesTheSlotAndItsLineRepeatsTheTradersLine) {
  Put(Me(), 5, kSword, 1).Data1 = 3;  // a skill-bonus weapon: its line has quality and skill fields
  Me().Inventory[5].Data2 = 1;
  Open();
  Trade(1, 5, 1);
  EXPECT_EQ(Me().Inventory[5].ItemID, 0);
  ASSERT_FALSE(Locations().empty());
  // Spot 3 on slot 5 means the item was taken out rather than redrawn.
  EXPECT_EQ(std::get<0>(Locations().front()), 3);
  EXPECT_EQ(std::get<1>(Locations().front()), 5);
  const std::vector<Line> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].type, 0);
  EXPECT_EQ(lines[0].skill, 3);
  EXPECT_EQ(lines[0].skillValue, 1);
  // Full price 100 plus skill value 1 × 20.
  EXPECT_EQ(lines[0].value, 100 + 20);
  Line gone = lines[0];
  gone.type = 11;
  gone.carry = 5;
  gone.id = gone.wear = 0;
  gone.qty = gone.value = 0;
  EXPECT_EQ(lines[1], gone) << "quality, spell and skill repeat the trader's line";
  // 50 for half the sword plus 20 for its skill, counted once.
  EXPECT_EQ(Coins(), 50 + 20);
}

TEST_F(TradeSaleTest, PlayerTradersTakeGoodsFromTheirOwnerForNothing) {
  // Owned by UUID 55 and following, the trader refuses the character until the character's own
  // UUID matches.
  Shop().OwnerUUID = 55;
  Monsters.at(1).Mode = MonsterModeFollow;
  Open();
  Trade(1, 5, 3);
  EXPECT_EQ(Said(), (std::vector<view_test::Said>{Told("You may not sell to a player controled trader.", 6)}));
  EXPECT_EQ(Me().Inventory[5].Quantity, 10);

  world.Clear();
  Me().UUID = 55;
  Me().Inventory[5].CustomPrice = 25;
  // Burden 5000 reaches the limit, so the warning comes first and the monster record goes home,
  // yet the owner's sale goes through for 0.
  Shop().Burden = 5000;
  Trade(1, 5, 3);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Warning: Your trader is over 5000 burden and cannot move/follow.",
                                               "You sell Good3 for 0 gold"}));
  EXPECT_EQ(Monsters.at(1).Mode, MonsterModeHome);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Shop().TraderGold, 1000);
  EXPECT_EQ(Shop().Inventory[1].CustomPrice, 25) << "his goods keep his asking price";
  // The trader lists the owner's asking price of 25 instead of the economy value.
  EXPECT_EQ(Lines().front().value, 25);

  // A mule never gives the warning; an NPC trader takes the asking price off.
  world.Clear();
  // The mule gives no warning at the same burden.
  Shop().MonsterNo = kMuleNo;
  Monsters.at(1).MonsterNo = kMuleNo;
  Open();
  Trade(1, 5, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You sell Good3 for 0 gold"}));
  Shop().MonsterNo = kTraderNo;
  Monsters.at(1).MonsterNo = kTraderNo;
  // Without an owner, Settle clears the asking price on the character's remaining stack.
  Shop().OwnerUUID = 0;
  Open();
  Trade(1, 5, 1);
  EXPECT_EQ(Me().Inventory[5].CustomPrice, 0);
}

TEST_F(TradeSaleTest, RefusalsInTheirOrder) {
  struct Case {
    const char* what;
    void (*set)(PlayerRecord& me, PlayerRecord& trader);
    std::int32_t qty;
    std::string text;
  } cases[] = {
      {"no drop, even before the group test",
       [](PlayerRecord& me, PlayerRecord&) {
         me.Inventory[5].ItemID = kStone;
         ItemDefs.at(kStone).NoDrop = -1;
       },
       1, "Sorry, this item is a NO DROP item"},
      {"a group it does not buy", [](PlayerRecord& me, PlayerRecord&) { me.Inventory[5].ItemID = kStone; }, 1,
       "This trader does not buy that item."},
      {"a value below 0", [](PlayerRecord&, PlayerRecord&) { ItemDefs.at(kArrow).Value = -1; }, 1,
       "This trader does not buy that item."},
      {"TRADERMAX 20 holding 18",
       [](PlayerRecord&, PlayerRecord& t) {
         ItemDefs.at(kArrow).TraderMax = 20;
         Put(t, 7, kArrow, 18);
       },
       5, "Sorry, I only have room for 2 of that item"},
      {"TRADERMAX 20 holding 20",
       [](PlayerRecord&, PlayerRecord& t) {
         ItemDefs.at(kArrow).TraderMax = 20;
         Put(t, 7, kArrow, 12);
         // 12 in slot 7 and 8 in slot 9 count together as 20.
         Put(t, 9, kArrow, 8);
       },
       1, "Sorry, I have enough of that item. Try back later."},
      {"a full pack",
       [](PlayerRecord&, PlayerRecord& t) {
         // Fifty bread stacks leave no slot into which the arrow stack could go.
         for (int s = 1; s <= 50; ++s) Put(t, s, kBread, 1);
       },
       1, "Sorry, this traders inventory is full. Try back later."},
      {"more than the stack", [](PlayerRecord&, PlayerRecord&) {}, 11, "Invalid sell quantity"},
      {"nothing", [](PlayerRecord&, PlayerRecord&) {}, 0, "Invalid sell quantity"},
  };
  // Each case snapshots both inventories after its set-up and expects only its own text, with
  // nothing moved and the purse still at 1000. The arrow and stone definitions and both stocks are
  // then restored for the next case.
  for (const Case& c : cases) {
    Open();
    c.set(Me(), Shop());
    const auto mine = Me().Inventory;
    const auto its = Shop().Inventory;
    Trade(1, 5, c.qty);
    EXPECT_EQ(Said(), (std::vector<view_test::Said>{Told(c.text, 6)})) << c.what;
    EXPECT_TRUE(Me().Inventory == mine && Shop().Inventory == its) << c.what;
    EXPECT_EQ(Shop().TraderGold, 1000) << c.what;
    ItemDefs.at(kArrow).Value = 7;
    ItemDefs.at(kArrow).TraderMax = 0;
    ItemDefs.at(kStone).NoDrop = 0;
    Shop().Inventory = {};
    Put(Me(), 5, kArrow, 10);
  }
}

TEST_F(TradeSaleTest, ThePurse) {
  Put(Me(), 5, kArrow, 100);
  // An NPC trader ignores an asking price on the player's stack, and the first Settle clears it.
  Me().Inventory[5].CustomPrice = 9;
  Shop().TraderGold = 50;
  Open();
  Me().LastTaxTime = 0.02f;  // half of 105 is 52, and the tax of 1.04 on top
  Trade(1, 5, 15);
  EXPECT_EQ(Said(), (std::vector<view_test::Said>{
                        Told("Sorry, this trader does not have 53 gold to buy your item(s). Try back later.", 18)}));
  EXPECT_EQ(Me().Inventory[5].Quantity, 100);
  EXPECT_EQ(Me().Inventory[5].CustomPrice, 0) << "the asking price was already gone";
  world.Clear();
  Trade(1, 5, 14);  // 49 and the tax rounds to 50
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(Shop().TraderGold, 0);

  // With UnlimitedGold the purse stays at 0: 20 × 7 / 2 = 70, tax 1.4, and CInt32(71.4) gives 71.
  MonsterDefs.at(kTraderNo).UnlimitedGold = -1;
  Trade(1, 5, 20);
  EXPECT_EQ(Shop().TraderGold, 0);
  EXPECT_EQ(Coins(), 50 + 71);
}

TEST_F(TradeSaleTest, ALargePriceIsPaidInStacks) {
  // With ITEMSTACKLIMIT 100, the 250 gold for 10 arrows at 50 is paid as stacks of 100, 100 and 50
  // in the first free slots.
  Settings.ITEMSTACKLIMIT = 100;
  ItemDefs.at(kArrow).Value = 50;
  Open();
  Trade(1, 5, 10);
  EXPECT_EQ(Coins(), 250);
  EXPECT_EQ(Me().Inventory[1].Quantity, 100);
  EXPECT_EQ(Me().Inventory[2].Quantity, 100);
  EXPECT_EQ(Me().Inventory[3].Quantity, 50);
}

TEST_F(TradeSaleTest, WithoutAGoldCoinNothingIsSold) {
  // With no coin id, Settle logs the warning and refuses, so no goods, purse or lines change.
  GoldItemID = 0;
  Open();
  Trade(1, 5, 4);
  EXPECT_EQ(world.LogLines().back(), "WARNING_modItem_trade : iIndex = 0");
  EXPECT_EQ(Me().Inventory[5].Quantity, 10);
  EXPECT_EQ(Shop().TraderGold, 1000);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(TradeSaleTest, Runes) {
  Me().RuneBag[1] = 200;
  Shop().RuneBag[1] = 190;
  Open();
  // The trader's bag holds 190, and the rune cap leaves room for 10, so a request for 11 is
  // refused whole.
  Trade(1, 51, 11);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Sorry, I only have room for 10 of that item"}));
  world.Clear();
  Trade(1, 51, 10);
  EXPECT_EQ(Me().RuneBag[1], 190);
  EXPECT_EQ(Shop().RuneBag[1], 200);
  // 10 runes at 6, halved, give 30; the lines list the trader's 200 at 6 and the player's 190 at
  // 3.
  EXPECT_EQ(Coins(), 30);
  EXPECT_EQ(Lines(),
            (std::vector<Line>{{0, 51, kRune, 0, 100, 0, 0, 0, 6, 200}, {12, 51, kRune, 0, 100, 0, 0, 0, 3, 190}}));
  world.Clear();
  // At 200, any further rune is refused with the enough text.
  Trade(1, 51, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Sorry, I have enough of that item. Try back later."}));
}

}  // namespace
