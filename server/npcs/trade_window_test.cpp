#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "npcs/trade_lines.h"
#include "npcs/trade_test_fixture.h"

namespace {

using view_test::Told;

class TradeWindowTest : public TradeTest {};

TEST_F(TradeWindowTest, RefusalsComeInOrderAndLeaveThePartnerAsItWas) {
  struct Case {
    const char* what;
    void (*set)(PlayerRecord& me, PlayerRecord& trader);
    std::string text;
  } cases[] = {
      {"another's mule", [](PlayerRecord&, PlayerRecord& t) { t.MonsterNo = kMuleNo; },
       "This mule does not belong to you!"},
      {"an inactive player at a player's trader, the shop closed too",
       [](PlayerRecord& me, PlayerRecord& t) {
         Settings.PLAYERACTIVATION = -1;
         me.Active = 0;
         t.TameOwnerIndex = 3;
         t.ShopMode = -1;
       },
       "Only active players can use player traders or mules."},
      {"a closed shop stops a super administrator too",
       [](PlayerRecord& me, PlayerRecord& t) {
         me.SuperAdmin = -1;
         t.MonsterNo = kMuleNo;
         t.ShopMode = -1;
       },
       "Sorry, this trader is currently closed. Come back later."},
      {"a guild NPC the tribunal has not approved",
       [](PlayerRecord&, PlayerRecord& t) {
         Settings.TRIBUNALRULES = -1;
         MonsterDefs.at(kTraderNo).GuildBuyable = -1;
         t.Approved = 0;
       },
       "Sorry, this trader has NOT been approved by the Tribunal."},
      {"an outlaw", [](PlayerRecord& me, PlayerRecord&) { me.Outlaw = 1; }, "Traders do not trade with outlaws!!!"},
  };
  for (const Case& c : cases) {
    Me().NPCTrading = 7;
    c.set(Me(), Shop());
    world.Clear();
    modMonster_Start_Trade(kMe, kTrader);
    EXPECT_EQ(Said(), (std::vector<view_test::Said>{Told(c.text, 6)})) << c.what;
    EXPECT_EQ(world.SentTo(kMe).size(), 2u) << c.what << ": nothing follows the refusal";
    EXPECT_EQ(Me().NPCTrading, 7) << c.what;
    Settings.PLAYERACTIVATION = Settings.TRIBUNALRULES = 0;
    MonsterDefs.at(kTraderNo).GuildBuyable = 0;
    Me() = PlayerRecord{};
    Shop() = PlayerRecord{};
    world.Character(kMe, kMe, 20, 20, 0, "Buyer");
    Trader(kTrader, kTraderNo, 21, 20, "Market Trader");
  }
}

TEST_F(TradeWindowTest, TheOwnerAndSuperAdministratorsSeeThePurse) {
  Shop().TraderGold = 500;
  Shop().Burden = 7;
  Me().SuperAdmin = -1;
  Me().Outlaw = 1;  // still an outlaw to the trader: the purse shows before that refusal
  modMonster_Start_Trade(kMe, kTrader);
  EXPECT_EQ(Said(), (std::vector<view_test::Said>{Told("Trader Gold= 500  :  Burden= 7", 12),
                                                  Told("Traders do not trade with outlaws!!!", 6)}));
  world.Clear();
  Me().SuperAdmin = 0;
  Shop().OwnerUUID = Me().UUID;  // his own trader trades with him, outlaw or not
  modMonster_Start_Trade(kMe, kTrader);
  ASSERT_FALSE(Said().empty());
  EXPECT_EQ(Said().front(), Told("Trader Gold= 500  :  Burden= 7", 12));
  EXPECT_EQ(Me().NPCTrading, kTrader);
}

TEST_F(TradeWindowTest, AnEmptyWindowIsTheHeadAlone) {
  modMonster_Start_Trade(kMe, kTrader);
  EXPECT_EQ(Ids(), (std::vector<int>{50}));
  EXPECT_EQ(Me().NPCTrading, kTrader);
  // The head byte for byte: both names as the records hold them, the gold in nine digits.
  Put(Me(), 4, kGold, 1234567);
  world.Clear();
  modMonster_Start_Trade(kMe, kTrader);
  const std::vector<std::uint8_t> head = world.SentTo(kMe).front();
  ASSERT_EQ(head.size(), 50u);
  EXPECT_EQ(head[0], 50);
  EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 21), "Market Trader       ");
  EXPECT_EQ(std::string(head.begin() + 21, head.begin() + 41), "Buyer               ");
  EXPECT_EQ(std::vector<std::uint8_t>(head.begin() + 41, head.end()),
            (std::vector<std::uint8_t>{0, 0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(TradeWindowTest, ALineByteForByte) {
  ItemRecord& sword = Put(Shop(), 7, kSword, 3);
  sword.Data1 = 3;
  sword.Data2 = 2;
  sword.MagicWeaponDamage = 4;
  modMonster_Start_Trade(kMe, kTrader);
  const std::vector<std::vector<std::uint8_t>> sent = world.SentTo(kMe);
  ASSERT_EQ(sent.size(), 2u);
  // ItemType 0, item 4, wear 4, quality, no spell, slot 7, 140 gold, skill 3 of 2, 3 of them.
  EXPECT_EQ(sent[1], (std::vector<std::uint8_t>{49, 0, 4, 0, 4, sent[1][5], 0, 7, 0, 0, 0, 0, 0, 0, 1,
                                                4,  0, 3, 2, 0, 0,          0, 0, 0, 0, 0, 0, 0, 3}));
}

TEST_F(TradeWindowTest, ListsAndPrices) {
  world.Definition(kArrow).NoEconomyValueDrop = -1;
  Define(8, ItemClassFood, 0, 1, 1);  // of a traded group, but worth nothing
  Put(Me(), 1, kBread, 4);
  Put(Me(), 2, kArrow, 30);
  Put(Me(), 3, kStone, 2);  // a group the trader does not buy
  Put(Me(), 5, 8, 1);
  ItemRecord& sword = Put(Me(), 6, kSword, 1);
  sword.Data1 = 3;  // a skill bonus of 2 on skill 3 with spell 9
  sword.Data2 = 2;
  sword.Data3 = 9;
  sword.MagicWeaponDamage = 4;
  Me().RuneBag[1] = 12;
  Put(Shop(), 1, kGold, 500);                   // the purse's coins are not for sale
  Put(Shop(), 2, kBread, 20).CustomPrice = 40;  // an NPC trader sells at its asking price too
  Shop().RuneBag[1] = 30;
  modMonster_Start_Trade(kMe, kTrader);
  EXPECT_EQ(Lines(), (std::vector<Line>{
                         {10, 1, kBread, 0, 0, 0, 0, 0, 5, 4},
                         {10, 2, kArrow, 0, 0, 0, 0, 0, 7, 30},  // NOECONOMYVALUEDROP at its full value
                         {10, 6, kSword, 4, 0, 9, 3, 2, 50 + 40 + 100, 1},
                         {10, 51, kRune, 0, 100, 0, 0, 0, 3, 12},
                         {0, 2, kBread, 0, 0, 0, 0, 0, 40, 20},
                         {0, 51, kRune, 0, 100, 0, 0, 0, 6, 30},
                     }));

  // To its owner a bought trader lists everything he carries, and sells at
  // its asking prices times its price factor; its runes at the economy price.
  world.Clear();
  Shop().OwnerUUID = 77;
  Shop().PriceFactor = 1.5f;
  Shop().MonsterNo = kMuleNo;  // a mule shows its coins
  Me().UUID = 77;
  Monsters.at(1).MonsterNo = kMuleNo;
  modMonster_Start_Trade(kMe, kTrader);
  std::vector<Line> lines = Lines();
  std::vector<int> mine, its;
  for (const Line& l : lines) (l.type == 10 ? mine : its).push_back(l.carry);
  EXPECT_EQ(mine, (std::vector<int>{1, 2, 3, 5, 6, 51}));
  EXPECT_EQ(its, (std::vector<int>{1, 2, 51}));
  EXPECT_EQ(lines[lines.size() - 2].value, 60);  // asking price 40 x 1.5
  EXPECT_EQ(lines.back().value, 6);
}

TEST_F(TradeWindowTest, AListingErrorIsLoggedWithItsStage) {
  Put(Me(), 1, kBread, 4);
  Put(Shop(), 3, kBread, 2).MagicWeaponDamage = 300;  // does not fit the line's byte
  Put(Shop(), 4, kArrow, 2);
  modMonster_Start_Trade(kMe, kTrader);
  EXPECT_EQ(Lines().size(), 1u) << "the lines before the error stay sent, none after";
  const std::vector<std::string> log = world.LogLines();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Error_modMonster_Start_Trade : Overflow : stage=2");
}

TEST_F(TradeWindowTest, AllItemsClassesAndAllItemsTraders) {
  Define(9, ItemClassRaft, 5, 9, 1);
  Define(10, ItemClassNormal, 5, 9, 1);
  ItemRecord item;
  const std::pair<std::int16_t, bool> cases[] = {{kSword, true}, {kBread, true},  {kArrow, true}, {kRune, true},
                                                 {9, true},      {kStone, false}, {10, false},    {kChest, false}};
  for (const auto& [id, expected] : cases) {
    item.ItemID = id;
    EXPECT_EQ(modMonster_Trade_All_Items_Check(item), expected) << id;
  }
  // A TRADEALLITEMS trader lists such goods whatever their group.
  MonsterDefs.at(kTraderNo).TradeAllItems = -1;
  Put(Me(), 1, 9, 1);
  Put(Me(), 2, 10, 1);
  modMonster_Start_Trade(kMe, kTrader);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].id, 9);
}

}  // namespace
