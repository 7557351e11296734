/*
 * Tests the traderitem.dat store through its public calls. Each test starts with the cached
 * entries forgotten, so the file is read again on first use. File() shows what the next world save
 * would write, or nothing, and Write puts a prepared image on disk before a load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "items/stores/item_record_image.h"
#include "npcs/trade_test_fixture.h"
#include "npcs/trader_stock_image.h"
#include "npcs/traders.h"
#include "platform/data_folder.h"

namespace {

class TraderStockTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    // Clears the cached entries left by an earlier test, so this test's file is the one read.
    modMonster_Forget_Traders();
  }
  std::string FilePath() const { return platform::DataPath("traderitem.dat"); }
  // What the next world save writes to the file.
  std::vector<std::uint8_t> File() const { return Trader_Stock_Save_Image().value_or(std::vector<std::uint8_t>{}); }
  void Write(const std::vector<std::uint8_t>& bytes) const {
    ASSERT_TRUE(platform::WriteFileAtomic(FilePath(), bytes));
  }
  // Parses what the save would write; an image that is not a whole number of entries would raise
  // here.
  std::vector<TraderStockEntry> Entries() const { return Read_Trader_Stock_Image(File()); }
  std::vector<std::string> Folder() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(platform::DataFolder()))
      names.push_back(e.path().filename().string());
    return names;
  }
};

TEST_F(TraderStockTest, AFirstTraderStartsWithStartGoldAndIsAppended) {
  Settings.NPCTRADERSTARTGOLD = 100000;
  modMonster_Load_Trader(1);
  EXPECT_EQ(Shop().TraderGold, 100000);
  Shop().TraderGold = 12345;
  Put(Shop(), 2, kBread, 7);
  modMonster_Save_Trader(1);
  // Saving a trader changes only the entries in memory; nothing is written until the world save.
  EXPECT_FALSE(std::filesystem::exists(FilePath())) << "only the world save writes the file";
  const std::vector<std::uint8_t> file = File();
  ASSERT_EQ(file.size(), 7057u);
  // The header: the monster number, the gold, 101 reserved zeros; then the 50 slots.
  std::vector<std::uint8_t> header = {11, 0, 0x39, 0x30, 0, 0};
  // Two bytes of monster number and four of gold (12345 is 0x3039, stored low byte first as 0x39
  // 0x30 0 0), then 101 reserved zeros: 6 + 101 = 107.
  header.resize(107, 0);
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 107), header);
  ItemRecord bread;
  // Slot 2 is the second 139-byte record after the 107-byte header; 107 + 50 × 139 = 7057, one
  // whole entry.
  ReadRecordImage(std::span(file).subspan(107 + 139, 139), kItemRecordSize, bread);
  EXPECT_EQ(bread.ItemID, kBread);
  EXPECT_EQ(bread.Quantity, 7);
}

TEST_F(TraderStockTest, TradersOfOneDefinitionShareTheFirstEntryOfItsNumber) {
  // An entry of another number first, then two of this number: only the
  // first of them is ever read or written, and its reserved bytes stay.
  std::vector<TraderStockEntry> stored(3);
  stored[0].Header.MonsterNo = 40;
  stored[0].Header.Gold = 1;
  stored[1].Header.MonsterNo = kTraderNo;
  stored[1].Header.Gold = 500;
  stored[1].Header.Reserved[0] = 0xAB;
  stored[1].Stock[3].ItemID = kArrow;
  stored[1].Stock[3].Quantity = 4;
  stored[2].Header.MonsterNo = kTraderNo;
  stored[2].Header.Gold = 999;
  Write(Trader_Stock_Image(stored));

  Trader(101, kTraderNo, 30, 30, "Second Trader");
  modMonster_Load_Trader(1);
  modMonster_Load_Trader(2);
  for (std::int16_t slot : {kTrader, std::int16_t{101}}) {
    // Both traders load the first entry of their number (gold 500), never the later one with 999.
    EXPECT_EQ(PlayerAt(slot).TraderGold, 500);
    EXPECT_EQ(PlayerAt(slot).Inventory[3].Quantity, 4);
  }
  PlayerAt(100).TraderGold = 10;
  PlayerAt(101).TraderGold = 20;
  // Traders are stored in monster order into the same entry, so the last one stored sets its gold.
  modMonster_Save_All_Traders();
  const std::vector<TraderStockEntry> after = Entries();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[1].Header.Gold, 20) << "the trader saved last decides";
  EXPECT_EQ(after[1].Header.Reserved[0], 0xAB);
  EXPECT_EQ(after[2].Header.Gold, 999);
  EXPECT_EQ(after[0].Header.Gold, 1);
}

TEST_F(TraderStockTest, AlwaysStockGoodsAreRefilledFromTheFirstSlots) {
  MonsterDef& d = MonsterDefs.at(kTraderNo);
  d.TradeAlwaysStock = -1;
  // Groups are refilled in TradeGroup order, 2 then 1; a group of 0 is skipped.
  d.TradeGroup[0] = 2;
  d.TradeGroup[1] = 0;
  d.TradeGroup[2] = 1;
  for (std::int16_t id : {kBread, kArrow, kSword}) world.Definition(id).AlwaysStock = -1;
  // A refilled good starts with UsesLeft equal to TotalUses.
  world.Definition(kSword).TotalUses = 30;
  std::vector<TraderStockEntry> stored(1);
  stored[0].Header.MonsterNo = kTraderNo;
  // Stone in slots 1..5: the three refilled goods overwrite slots 1..3, and slots 4 and 5 keep
  // what the file held.
  for (int s = 1; s <= 5; ++s) {
    stored[0].Stock[s].ItemID = kStone;
    stored[0].Stock[s].Quantity = s;
  }
  Write(Trader_Stock_Image(stored));
  modMonster_Load_Trader(1);
  const auto& inv = Shop().Inventory;
  // Group 2 first (arrows, swords), then group 1 (bread), ten of each.
  EXPECT_EQ(inv[1].ItemID, kArrow);
  EXPECT_EQ(inv[2].ItemID, kSword);
  EXPECT_EQ(inv[2].UsesLeft, 30);
  EXPECT_EQ(inv[3].ItemID, kBread);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(inv[s].Quantity, 10) << s;
  EXPECT_EQ(inv[4].ItemID, kStone);
  EXPECT_EQ(inv[4].Quantity, 4);
}

TEST_F(TraderStockTest, AFileOfPartEntriesIsMovedAsideAndNeverWrittenOver) {
  // 7157 bytes is one entry and 100 bytes over, so it cannot be split into entries.
  const std::vector<std::uint8_t> damaged(7057 + 100, 7);
  Write(damaged);
  modMonster_Load_Trader(1);
  EXPECT_EQ(Shop().TraderGold, 100000);
  bool logged = false;
  for (const std::string& l : world.LogLines())
    logged |= l.rfind("modMonster_Load_Trader : traderitem.dat is not a whole number of entries (7157 bytes)", 0) == 0;
  EXPECT_TRUE(logged);
  std::string aside;
  for (const std::string& name : Folder())
    if (name.rfind("traderitem.dat.", 0) == 0) aside = name;
  ASSERT_FALSE(aside.empty());
  std::vector<std::uint8_t> kept;
  ASSERT_TRUE(platform::ReadWholeFile(platform::DataPath(aside), kept));
  EXPECT_EQ(kept, damaged);
  // The save writes a fresh single entry, while the moved-aside copy keeps the damaged bytes.
  modMonster_Save_All_Traders();
  EXPECT_EQ(File().size(), 7057u);
}

}  // namespace
