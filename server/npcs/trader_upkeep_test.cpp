/*
 * Tests the daily upkeep of NPC trader stock. Only a trader holding more than 45 goods ages them,
 * and never-worn always-stock goods and player-owned traders are left alone. A good past its age
 * limit is removed, lowers its economy counter by 10, and pays a poor unguilded trader quantity ×
 * price × 10, held at the int32 limit.
 */
#include <gtest/gtest.h>

#include <limits>

#include "npcs/trade_test_fixture.h"
#include "npcs/traders.h"

namespace {

class TraderUpkeepTest : public TradeTest {
 protected:
  void Fill(int count) {
    for (int s = 1; s <= count; ++s) Put(Shop(), s, kArrow, 2);
  }
};

TEST_F(TraderUpkeepTest, OnlyACrowdedTraderAgesItsStock) {
  // 45 goods is not more than the crowded limit, so nothing ages.
  Fill(45);
  modMonster_Process_Traders();
  EXPECT_EQ(Shop().Inventory[1].Data8, 0);

  world.Definition(kBread).AlwaysStock = -1;
  Fill(46);
  Put(Shop(), 2, kBread, 10);  // pristine always-stock: never ages
  Put(Shop(), 3, kBread, 10).WeaponWear = 1;
  modMonster_Process_Traders();
  EXPECT_EQ(Shop().Inventory[1].Data8, 1);
  EXPECT_EQ(Shop().Inventory[2].Data8, 0);
  EXPECT_EQ(Shop().Inventory[3].Data8, 1);
  EXPECT_EQ(Shop().Inventory[46].Data8, 1);

  // A player's trader is never touched.
  Shop().OwnerUUID = 4;
  modMonster_Process_Traders();
  EXPECT_EQ(Shop().Inventory[1].Data8, 1);
}

TEST_F(TraderUpkeepTest, ShedStockLowersTheCounterAndPaysAPoorTrader) {
  Settings.NPCTRADERSTARTGOLD = 1000;
  Fill(46);
  // Ages to 21, past the limit of 20, and is removed; slot 2 reaches exactly 20 and stays.
  Shop().Inventory[1].Data8 = 20;  // past NPCTRADERITEMTTL 20 after this day
  Shop().Inventory[2].Data8 = 19;
  Shop().TraderGold = 999;
  modMonster_Process_Traders();
  EXPECT_EQ(Shop().Inventory[1].ItemID, 0);
  EXPECT_EQ(Shop().Inventory[2].Data8, 20);
  EXPECT_EQ(EconomyCounters.at(kArrow), -10);
  // 2 arrows × price 7 × 10 = 140, paid because 999 is below the start gold of 1000.
  EXPECT_EQ(Shop().TraderGold, 999 + 2 * 7 * 10) << "the purse may end above the start gold";

  // At the start gold, or for a guild's NPC, shedding pays nothing.
  Put(Shop(), 1, kArrow, 2);  // crowded again
  Shop().Inventory[2].Data8 = 20;
  modMonster_Process_Traders();
  EXPECT_EQ(Shop().Inventory[2].ItemID, 0);
  // 1139 is not below the start gold of 1000, so the second shed good pays nothing.
  EXPECT_EQ(Shop().TraderGold, 1139);
  EXPECT_EQ(EconomyCounters.at(kArrow), -20);
  Shop().TraderGold = 0;
  Shop().GuildID = 1;
  Put(Shop(), 1, kArrow, 2).Data8 = 30;
  Put(Shop(), 2, kArrow, 2);
  modMonster_Process_Traders();
  EXPECT_EQ(Shop().TraderGold, 0);

  // A payment past the purse's limit holds it there.
  Shop().GuildID = 0;
  Settings.NPCTRADERSTARTGOLD = std::numeric_limits<std::int32_t>::max();
  Shop().TraderGold = std::numeric_limits<std::int32_t>::max() - 1;
  // 1000 × 7 × 10 would pass the int32 maximum, so the purse stops there.
  Put(Shop(), 1, kArrow, 1000).Data8 = 30;
  modMonster_Process_Traders();
  EXPECT_EQ(Shop().Inventory[1].ItemID, 0);
  EXPECT_EQ(Shop().TraderGold, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
