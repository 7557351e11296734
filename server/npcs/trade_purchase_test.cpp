/*
 * Sends buy requests (trade type 0) from the fixture's character to its NPC trader. It then checks
 * coins, both inventories, the trader lines and the texts sent back. SetUp stocks 1000 gold in the
 * buyer's slot 10, 20 bread in the trader's slot 1 and 50 of rune 1 in its rune bag, so one bread
 * costs 10 and one rune 6. Tests call Open before Trade, and world.Clear between steps so each
 * expectation sees only the latest reply.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "items/containers.h"
#include "items/gold.h"
#include "npcs/trade_test_fixture.h"

namespace {

using view_test::Told;

class TradePurchaseTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    Put(Me(), 10, kGold, 1000);
    Put(Shop(), 1, kBread, 20);
    Shop().RuneBag[1] = 50;
  }
  // Totals gold over every stack, so change that moves to another slot still counts.
  std::int32_t Coins() { return modPlayer_Total_Gold(kMe); }
};

TEST_F(TradePurchaseTest, ReachIsThreeCellsOnAnyLevel) {
  Open();
  // The buyer stands at 20,20 and the trader at 21,20; x 24 puts the trader four cells off, and
  // the refusal takes no coin.
  Shop().Xpos = 24;
  Trade(0, 1, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Too far away. Get closer"}));
  EXPECT_EQ(Coins(), 1000);
  world.Clear();
  // Two cells off on another level is within reach, so height does not count against it.
  Shop().Xpos = 22;
  Shop().Zpos = 1;
  Trade(0, 1, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You buy 1 Good2 for 10 gold"}));
  EXPECT_EQ(Coins(), 990);
}

TEST_F(TradePurchaseTest, RequestsThatNameNothingEndSilently) {
  // Each case names a slot or quantity that selects nothing: carry 51 reads rune 1, 52 a rune with
  // no item in RuneItems, and 151 or -3 name no good at all.
  struct Case {
    const char* what;
    int carry;
    std::int32_t qty;
  } cases[] = {
      {"no quantity", 1, 0},
      {"more than the stack", 1, 21},
      {"an empty slot", 2, 1},
      {"a rune without definition", 52, 1},
      {"more runes than held", 51, 51},
      {"no good at all", 151, 1},
      {"a negative key", -3, 1},
  };
  Open();
  for (const Case& c : cases) {
    world.Clear();
    Trade(0, c.carry, c.qty);
    // The request must send the buyer nothing, not even a refusal text.
    EXPECT_TRUE(world.SentTo(kMe).empty()) << c.what;
  }
  // No window opened, or the slot went to another monster since: nothing either.
  Me().NPCTrading = 0;
  Trade(0, 1, 1);
  EXPECT_TRUE(world.SentTo(kMe).empty());
  Open();
  Monsters.at(1) = MonsterRecord{};  // the trader left; another of its kind took the slot
  MonsterRecord& other = Monsters.at(2);
  other.Active = -1;
  other.MonsterNo = kTraderNo;
  other.PlayerIndex = kTrader;
  // The window was opened with record 1. With that record cleared and the trader pointing at
  // record 2, the request is dropped, and no coin or bread moves.
  Shop().MonsterIndex = 2;
  Trade(0, 1, 1);
  EXPECT_TRUE(world.SentTo(kMe).empty());
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Shop().Inventory[1].Quantity, 20);
}

// Each case reprices a one-slot bread deal. The loop rebuilds both records afterwards, so
// ownership, tax or a UUID set by one case cannot leak into the next.
TEST_F(TradePurchaseTest, PricesWithTaxFactorsAndBonuses) {
  struct Case {
    const char* what;
    void (*set)(PlayerRecord& me, PlayerRecord& trader, ItemRecord& good);
    std::int32_t qty;
    std::int32_t paid;
  } cases[] = {
      {"town tax 0.25 on 100", [](PlayerRecord& me, PlayerRecord&, ItemRecord&) { me.LastTaxTime = 0.25f; }, 10, 125},
      {"town tax 0.25 on 10: 12.5 goes to the even 12",
       [](PlayerRecord& me, PlayerRecord&, ItemRecord&) { me.LastTaxTime = 0.25f; }, 1, 12},
      {"a bought trader's factor 2.0 on its asking price 10 for 3",
       [](PlayerRecord&, PlayerRecord& t, ItemRecord& g) {
         // Owned by someone else, tamed and with factor 2.0, the trader sells at its asking price
         // times the factor: 10 × 3 × 2.0 = 60.
         t.OwnerUUID = 55;
         t.TameOwnerIndex = 4;
         t.PriceFactor = 2.0f;
         g.CustomPrice = 10;
       },
       3, 60},
      {"an NPC trader ignores the asking price",
       [](PlayerRecord&, PlayerRecord&, ItemRecord& g) { g.CustomPrice = 99; }, 3, 30},
      {"a skill bonus counts once for 5 units",
       [](PlayerRecord&, PlayerRecord&, ItemRecord& g) {
         // Data1 and Data2 make the sword a skill-bonus item. The bonus, Data2 ×
         // ITEMSKILLBONUSVALUE = 3 × 20, is added once to 5 × 100, not once per unit.
         g.ItemID = kSword;
         g.Data1 = 3;
         g.Data2 = 3;
       },
       5, 5 * 100 + 3 * 20},
      {"the owner pays nothing", [](PlayerRecord& me, PlayerRecord& t, ItemRecord&) { t.OwnerUUID = me.UUID; }, 4, 0},
  };
  for (const Case& c : cases) {
    ItemRecord& good = Put(Shop(), 1, kBread, 20);
    Put(Me(), 10, kGold, 1000);
    Open();
    c.set(Me(), Shop(), good);
    Trade(0, 1, c.qty);
    EXPECT_EQ(Coins(), 1000 - c.paid) << c.what;
    Me() = PlayerRecord{};
    Shop() = PlayerRecord{};
    // Rebuilds the buyer and trader exactly as the fixture's SetUp does.
    world.Character(kMe, kMe, 20, 20, 0, "Buyer").MaxBurden = 10000;
    Trader(kTrader, kTraderNo, 21, 20, "Market Trader").TraderGold = 1000;
  }
}

TEST_F(TradePurchaseTest, PartOfAStackThenTheRest) {
  Put(Shop(), 1, kBread, 20).Data8 = 5;
  // A burden of 40 lets the drop of 15 units × burden 1 show as 25.
  Shop().Burden = 40;
  Open();
  Trade(0, 1, 15);
  EXPECT_EQ(Shop().Inventory[1].Quantity, 5);
  EXPECT_EQ(Shop().Inventory[1].Data8, 0) << "the stock age starts again";
  // 1000 + 15 × 10: the buyer's coins go into the trader's purse.
  EXPECT_EQ(Shop().TraderGold, 1150);
  EXPECT_EQ(Shop().Burden, 25);
  EXPECT_EQ(EconomyCounters.at(kBread), 15);
  // The change of the coins took slot 1; the bread went to the next empty slot.
  EXPECT_EQ(Me().Inventory[1].ItemID, kGold);
  EXPECT_EQ(Me().Inventory[2].ItemID, kBread);
  // The trader's line (type 2) lists the 5 left at full value 10; the buyer's line (type 10) lists
  // his 15 at half value 5.
  EXPECT_EQ(Lines(), (std::vector<Line>{{2, 1, kBread, 0, 0, 0, 0, 0, 10, 5}, {10, 2, kBread, 0, 0, 0, 0, 0, 5, 15}}));
  // The closing: stats, the head again with the coins now carried.
  const std::vector<int> ids = Ids();
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids.back(), 50);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You buy 15 Good2 for 150 gold"}));

  world.Clear();
  // Buying the last 5 empties the trader's slot, sent as a type 1 line with every field zero. The
  // new lot lands in slot 3 rather than joining the 15 in slot 2.
  Trade(0, 1, 5);
  EXPECT_EQ(Shop().Inventory[1].ItemID, 0);
  EXPECT_EQ(Lines(), (std::vector<Line>{{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {10, 3, kBread, 0, 0, 0, 0, 0, 5, 5}}));
}

TEST_F(TradePurchaseTest, AlwaysStockGoodsStayListedWhileTheBurdenFalls) {
  // With both the trader kind and the good flagged, the stack stays at 20 while the trader's
  // burden still drops by 3.
  MonsterDefs.at(kTraderNo).TradeAlwaysStock = -1;
  world.Definition(kBread).AlwaysStock = -1;
  Shop().Burden = 40;
  Open();
  Trade(0, 1, 3);
  EXPECT_EQ(Shop().Inventory[1].Quantity, 20);
  EXPECT_EQ(Shop().Burden, 37);
  EXPECT_EQ(Lines(), (std::vector<Line>{{10, 2, kBread, 0, 0, 0, 0, 0, 5, 3}}));
  // Worn, it is a good like any other.
  world.Clear();
  Shop().Inventory[1].Data1 = 1;
  Trade(0, 1, 3);
  EXPECT_EQ(Shop().Inventory[1].Quantity, 17);
}

TEST_F(TradePurchaseTest, RunesUpToTwoHundred) {
  Me().RuneBag[1] = 195;
  Open();
  // 195 held plus 6 would pass 200, so the whole request is refused rather than cut to 5.
  Trade(0, 51, 6);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Cannot buy. The MAX rune quantity you can hold is 200."}));
  EXPECT_EQ(Me().RuneBag[1], 195);
  world.Clear();
  Trade(0, 51, 5);
  EXPECT_EQ(Me().RuneBag[1], 200);
  EXPECT_EQ(Shop().RuneBag[1], 45);
  // 5 runes at 6 cost 30. The trader's line lists 45 left at 6, and the buyer's line lists 200 at
  // half value 3.
  EXPECT_EQ(Coins(), 970);
  EXPECT_EQ(Lines(),
            (std::vector<Line>{{2, 51, kRune, 0, 100, 0, 0, 0, 6, 45}, {10, 51, kRune, 0, 100, 0, 0, 0, 3, 200}}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You buy 5 Good5 for 30 gold"}));
}

TEST_F(TradePurchaseTest, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    void (*set)(PlayerRecord& me);
    std::string text;
  } cases[] = {
      {"too few coins", [](PlayerRecord& me) { me.Inventory[10].Quantity = 9; }, "You need 10 gold to buy this item."},
      {"over twice the bearable burden",
       [](PlayerRecord& me) {
         me.MaxBurden = 1;
         me.Burden = 2;
       },
       "Cannot buy. You are over burdened."},
      {"no empty slot, though bread would stack",
       [](PlayerRecord& me) {
         // Only empty slots are filled, so the gold in slot 10 stays. The lack of a free slot
         // alone refuses the buy, although one bread could join any of these stacks.
         for (int s = 1; s <= 50; ++s)
           if (me.Inventory[s].ItemID == 0) Put(me, s, kBread, 1);
       },
       "Cannot buy. You have no room."},
  };
  // Each pass restores 1000 gold and a light load first, because a case leaves its changes behind.
  // Its refusal is then checked against a snapshot of the buyer's inventory and the trader's stock
  // and purse.
  for (const Case& c : cases) {
    Me().Inventory = {};
    Put(Me(), 10, kGold, 1000);
    Me().MaxBurden = 10000;
    Me().Burden = 0;
    Open();
    c.set(Me());
    const auto before = Me().Inventory;
    Trade(0, 1, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{c.text})) << c.what;
    EXPECT_TRUE(Me().Inventory == before) << c.what;
    EXPECT_EQ(Shop().Inventory[1].Quantity, 20) << c.what;
    EXPECT_EQ(Shop().TraderGold, 1000) << c.what;
  }
}

TEST_F(TradePurchaseTest, APurseThatWouldOverflowTakesNoCoin) {
  // Five below the maximum, the 10 gold for one bread would overflow the purse, so the sale is
  // logged as an error and nothing moves.
  Shop().TraderGold = std::numeric_limits<std::int32_t>::max() - 5;
  Open();
  Trade(0, 1, 1);
  EXPECT_EQ(world.LogLines().back(), "Error_modMonster_Trade : Overflow");
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Shop().Inventory[1].Quantity, 20);
  // A guild's bank is checked the same way before anything moves.
  Shop().TraderGold = 0;
  Shop().GuildID = 2;
  // For a guild trader, a bank at the maximum refuses the same way and leaves the purse at 0.
  guild.at(2).Bank = std::numeric_limits<std::int32_t>::max();
  Trade(0, 1, 1);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Shop().TraderGold, 0);
  // With room in the bank, the 10 gold is added to the bank (5 to 15), to the guild's NPC earnings
  // and to the trader's purse alike.
  guild.at(2).Bank = 5;
  Trade(0, 1, 1);
  EXPECT_EQ(guild.at(2).Bank, 15);
  EXPECT_EQ(guild.at(2).NpcGoldEarned, 10);
  EXPECT_EQ(Shop().TraderGold, 10);
}

TEST_F(TradePurchaseTest, UnstackableGoodsGoOneAtATime) {
  // A NotContainerable good is handed over one unit per request, so asking for 3 costs 10 gold for
  // 1.
  world.Definition(kBread).NotContainerable = -1;
  Open();
  Trade(0, 1, 3);
  EXPECT_EQ(Coins(), 990);
  EXPECT_EQ(Shop().Inventory[1].Quantity, 19);
  EXPECT_EQ(Me().Inventory[2].Quantity, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You buy 1 Good2 for 10 gold"}));
}

TEST_F(TradePurchaseTest, AContainerRecordGoesOnlyWithTheWholeStack) {
  // Container 2 holds a stone and belongs to the trader's stack of two chests.
  Containers.Redim(3, false);
  Containers.at(2).Slots[1].ItemID = kStone;
  ItemRecord& chests = Put(Shop(), 2, kChest, 2);
  chests.ContainerIndex = 2;
  Open();
  Trade(0, 2, 1);
  // Part of the stack sold keeps the container record with the trader, and the buyer's chest gets
  // index 0.
  EXPECT_EQ(Me().Inventory[1].ContainerIndex, 0);
  EXPECT_EQ(Shop().Inventory[2].ContainerIndex, 2);
  EXPECT_EQ(Containers.at(2).Slots[1].ItemID, kStone) << "the trader's chest keeps what it holds";
  // This second purchase takes the last chest.
  Trade(0, 2, 1);
  EXPECT_EQ(Me().Inventory[2].ContainerIndex, 0);
  EXPECT_EQ(Containers.at(2).Slots[1].ItemID, 0) << "the last chest comes empty";
  // Containers is shared between tests, so it is emptied before this one ends.
  Containers.Redim(0, false);
}

}  // namespace
