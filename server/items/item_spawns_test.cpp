/*
 * Exercises the spawn table and its passes on a SmallWorld with four definitions and 51 cleared
 * records. It covers the stored record layout, which record an add takes, the first placement,
 * refusals, countdowns, filling a chest, freeing and once-only reporting of impossible records,
 * and a treasure spawn whose cell is blocked. The Add helper always uses data1 4, data5 9, uses
 * left 3, owner Maker, level 0 and places at once, so those values appear on the items checked.
 * PickUp empties the cell and deletes the pool item.
 */
#include "items/item_spawns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "items/stores/item_store_images.h"
#include "monsters/treasure.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kApple = 1;
constexpr std::int16_t kRock = 2;
constexpr std::int16_t kChest = 3;
constexpr std::int16_t kStatue = 4;  // neither a container nor destroyable

class ItemSpawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Definition(kApple).Name.Assign("apple");
    ItemDef& rock = world.Definition(kRock);
    rock.Destroyable = -1;
    // The chest's container class lets a pass give it a container record.
    world.Definition(kChest).Class = ItemClassContainer;
    world.Definition(kStatue);
    ItemSpawns.Redim(50, false);
    for (ItemSpawnRecord& s : ItemSpawns) s = ItemSpawnRecord{};
    // Containers are emptied, so the chest gets a fresh container.
    Containers.Redim(0, false);
  }
  static std::int32_t Add(std::int16_t id, int x, int y, float timeout, bool treasure = false,
                          std::int32_t quantity = 1) {
    return modItem_Add_Item_Spawn(id, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0, timeout, 4, 0,
                                  0, 0, 9, "Maker", 3, treasure, quantity, true);
  }
  static std::int32_t On(int x, int y) { return MapItems.at(x, y, 0); }
  static void PickUp(int x, int y) {
    const std::int32_t i = On(x, y);
    ASSERT_NE(i, 0);
    MapItems.at(x, y, 0) = 0;
    modItem_Del_Item(i, 0);
  }
  SmallWorld world;
};

// The four int16 fields fill bytes 0..7, Timeout 8..11 and NextSpawn 12..15. Owner's 20 characters
// take 16..35, padded with blanks. Reading the image back gives an equal record, including
// Quantity 70000, which needs the int32.
TEST_F(ItemSpawnTest, TheStoredRecordHas137BytesWithTheTimeoutAt8AndTheOwnerAt16) {
  ItemSpawnRecord r;
  r.ItemID = 12;
  r.Timeout = 2.5F;
  r.Owner.Assign("Maker");
  r.Quantity = 70000;
  const std::vector<std::uint8_t> bytes = RecordImage(r, kItemSpawnRecordSize);
  ASSERT_EQ(bytes.size(), 137U);
  float timeout = 0;
  std::memcpy(&timeout, bytes.data() + 8, 4);
  EXPECT_EQ(timeout, 2.5F);
  EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 36), std::string("Maker").append(15, ' '));
  ItemSpawnRecord back;
  ReadRecordImage(bytes, kItemSpawnRecordSize, back);
  EXPECT_EQ(back, r);
}

TEST_F(ItemSpawnTest, RecordZeroIsUsedFirstAndAFullTableGrowsByTwentyWithTheNewSpawnAt60) {
  EXPECT_EQ(Add(kApple, 5, 5, 3), 0);
  EXPECT_EQ(ItemSpawns.at(0).Approved, -1);
  EXPECT_EQ(ItemSpawns.at(0).NextSpawn, 3);
  for (int k = 1; k <= 50; ++k) ItemSpawns.at(k).ItemID = kRock;
  // With records 1..50 taken, the table grows from upper 50 to 70 and the spawn lands at 60.
  EXPECT_EQ(Add(kApple, 6, 5, 3), 60);
  EXPECT_EQ(ItemSpawns.Upper(), 70);
  // The next add finds 51, the lowest free record.
  EXPECT_EQ(Add(kApple, 7, 5, 3), 51);
}

TEST_F(ItemSpawnTest, APlainSpawnPlacesItsItemAtOnceWithTheSpawnsData) {
  Add(kApple, 5, 5, 3);
  ASSERT_NE(On(5, 5), 0);
  const ItemRecord& it = Items.at(On(5, 5));
  EXPECT_EQ(it.ItemID, kApple);
  EXPECT_EQ(it.Data1, 4);
  EXPECT_EQ(it.Data5, 9);
  EXPECT_EQ(it.UsesLeft, 3);
}

TEST_F(ItemSpawnTest, SpawnsThatCanNeverMakeTheirItemAreRefused) {
  // x 0 and y 40 are both off this world's map; quantity 40000 is over the 32767 a cell holds.
  EXPECT_EQ(Add(kApple, 0, 5, 3), ItemSpawnRefused);
  EXPECT_EQ(Add(kApple, 5, 40, 3), ItemSpawnRefused);
  EXPECT_EQ(Add(kApple, 5, 5, 3, false, 40000), ItemSpawnRefused);
  EXPECT_EQ(ItemSpawns.at(0).ItemID, 0);
  EXPECT_TRUE(Logged(world, "Error_modItem_Add_Item_Spawn : refused at 0, 5, 0"));
  // Record 0 is still free because the refused adds wrote nothing.
  EXPECT_EQ(Add(7, 5, 5, 3, true, 40000), 0);  // a treasure draw makes its own quantity
}

TEST_F(ItemSpawnTest, WithTimeoutThreeAPickedUpItemIsBackOnTheThirdPass) {
  Add(kApple, 5, 5, 3);
  modItem_Process_Item_Spawn();  // waiting while it lies there
  // The apple lies on the cell, so the countdown stays at 3.
  EXPECT_EQ(ItemSpawns.at(0).NextSpawn, 3);
  PickUp(5, 5);
  modItem_Process_Item_Spawn();
  // After the pickup, the first pass takes 3 to 2.
  EXPECT_EQ(ItemSpawns.at(0).NextSpawn, 2);
  modItem_Process_Item_Spawn();
  // After two passes NextSpawn is 1 and nothing is made yet.
  EXPECT_EQ(On(5, 5), 0);
  modItem_Process_Item_Spawn();
  // The third pass takes 1 to 0, makes the apple and resets to 3.
  ASSERT_NE(On(5, 5), 0);
  EXPECT_EQ(Items.at(On(5, 5)).ItemID, kApple);
  EXPECT_EQ(Items.at(On(5, 5)).Data1, 4);
  EXPECT_EQ(ItemSpawns.at(0).NextSpawn, 3);
}

TEST_F(ItemSpawnTest, WithTimeoutZeroAMissingItemIsMadeEveryPass) {
  // Timeout 0 takes NextSpawn to -1 on each pass, so every pickup is refilled by the next pass.
  Add(kApple, 5, 5, 0);
  for (int pass = 0; pass < 3; ++pass) {
    PickUp(5, 5);
    modItem_Process_Item_Spawn();
    EXPECT_NE(On(5, 5), 0) << pass;
  }
}

TEST_F(ItemSpawnTest, AForeignItemOnTheCellIsReplacedAndQuantityZeroBecomesOne) {
  // Quantity 0 is accepted, and the first item still gets quantity 1.
  Add(kApple, 5, 5, 1, false, 0);
  PickUp(5, 5);
  world.Item(kRock, 5, 5);
  // Timeout 1 runs down to 0 in one pass. The rock is neither the apple nor a container, so the
  // apple is placed on the cell.
  modItem_Process_Item_Spawn();
  ASSERT_NE(On(5, 5), 0);
  EXPECT_EQ(Items.at(On(5, 5)).ItemID, kApple);
  EXPECT_EQ(Items.at(On(5, 5)).Quantity, 1);
  EXPECT_EQ(ItemSpawns.at(0).Quantity, 1);
}

TEST_F(ItemSpawnTest, AChestGetsItsRecordAndTheItemIsPutInsideThenTheSpawnWaits) {
  // The record is built by hand, so nothing is placed first and the chest alone lies on the cell.
  ItemSpawns.at(0) = ItemSpawnRecord{};
  ItemSpawnRecord& s = ItemSpawns.at(0);
  s.ItemID = kApple;
  s.Xpos = s.Ypos = 5;
  s.Timeout = s.NextSpawn = 2;
  s.Quantity = 1;
  s.Approved = -1;
  const std::int32_t chest = world.Item(kChest, 5, 5);
  // The first pass links a new container to the chest and takes NextSpawn 2 to 1; nothing is
  // inside yet.
  modItem_Process_Item_Spawn();
  const std::int32_t container = Items.at(chest).ContainerIndex;
  ASSERT_GE(container, 1);
  EXPECT_EQ(modItem_Is_In_Container(container, ItemSpawns.at(0), 0), 0);
  // The second pass takes 1 to 0 and makes the apple inside, leaving the chest on the cell.
  modItem_Process_Item_Spawn();
  EXPECT_NE(modItem_Is_In_Container(container, ItemSpawns.at(0), 0), 0);
  EXPECT_EQ(On(5, 5), chest);
  // The third pass finds the apple in the container and resets the countdown to 2.
  modItem_Process_Item_Spawn();
  EXPECT_EQ(ItemSpawns.at(0).NextSpawn, 2);
}

TEST_F(ItemSpawnTest, ImpossibleRecordsAreFreedOrSkippedAndTheRecordsAfterThemStillRun) {
  // -5 lies below 1 and 99 above the definitions' upper, so both are freed. The record at x 300 is
  // skipped, while the good one, with NextSpawn 0, is made on the first pass.
  ItemSpawns.at(0).ItemID = -5;
  ItemSpawns.at(0).Xpos = 3;
  ItemSpawns.at(1).ItemID = 99;
  ItemSpawnRecord& off = ItemSpawns.at(2);  // read from a store made for a larger map
  off.ItemID = kApple;
  off.Xpos = 300;
  off.Ypos = 5;
  ItemSpawnRecord& good = ItemSpawns.at(3);
  good.ItemID = kApple;
  good.Xpos = good.Ypos = 8;
  good.Quantity = 1;
  modItem_Process_Item_Spawn();
  modItem_Process_Item_Spawn();
  EXPECT_EQ(ItemSpawns.at(0).ItemID, 0);
  EXPECT_EQ(ItemSpawns.at(1).ItemID, 0);
  EXPECT_TRUE(Logged(world, "BADITEMSPAWNNOTE: removed -5 at 3, 0, 0"));
  EXPECT_TRUE(Logged(world, "BADITEMSPAWNNOTE: removed 99 at "));
  int offLines = 0;
  // Over two passes the skipped record is logged only once.
  for (const std::string& l : world.LogLines()) offLines += l.find("record 2 at 300, 5, 0 skipped") != std::string::npos;
  EXPECT_EQ(offLines, 1);
  EXPECT_EQ(ItemSpawns.at(2).ItemID, kApple);
  EXPECT_NE(On(8, 8), 0);

  // The store read again (a world load): the record is reported once more.
  Read_ItemSpawns_Image(ItemSpawns_Image());
  // After the table is read back from its own image, these passes log the skipped record once
  // more.
  modItem_Process_Item_Spawn();
  modItem_Process_Item_Spawn();
  offLines = 0;
  for (const std::string& l : world.LogLines()) offLines += l.find("record 2 at 300, 5, 0 skipped") != std::string::npos;
  EXPECT_EQ(offLines, 2);
}

TEST_F(ItemSpawnTest, ATreasureSpawnBehindAForeignItemFillsTheNeighbouringCellsThenMakesNothing) {
  world.Definition(10);  // a group number is held to the bound of the item numbers too
  TreasureGroups.Redim(7, false);
  TreasureGroup& g = TreasureGroups.at(7);
  g.InUse = -1;
  g.TotalChance = 1;
  TreasureEntry& apple = g.Entries[0];
  apple.ItemID = kApple;
  apple.Chance = 1;
  apple.SpellID = 5;
  apple.SpellData = 6;
  // Every draw scripted as 0.0 picks the only entry, the apple with spell 5 and data 6.
  ScriptedRandom draws{0.0};
  const std::int32_t statue = world.Item(kStatue, 10, 10);
  // The treasure starts at 0 and draws on the first pass; with Timeout 1 each later pass goes 1→0
  // and draws again.
  ASSERT_EQ(Add(7, 10, 10, 1, true), 0);
  // The statue neither matches nor holds a container, so each of the nine draws is placed beside
  // it; eight fill the ring and the ninth adds nothing beyond it.
  for (int pass = 1; pass <= 9; ++pass) modItem_Process_Item_Spawn();
  EXPECT_EQ(On(10, 10), statue);
  int apples = 0;
  for (int x = 9; x <= 11; ++x) {
    for (int y = 9; y <= 11; ++y) {
      if (x == 10 && y == 10) continue;
      ASSERT_NE(On(x, y), 0) << x << "," << y;
      const ItemRecord& it = Items.at(On(x, y));
      apples += it.ItemID == kApple ? 1 : 0;
      // Data3 and Data4 carry the entry's spell id and data, and UsesLeft 3 comes from the record.
      EXPECT_EQ(it.Data3, 5);
      EXPECT_EQ(it.Data4, 6);
      EXPECT_EQ(it.UsesLeft, 3);
    }
  }
  EXPECT_EQ(apples, 8);
  EXPECT_EQ(On(12, 10), 0);  // nothing beyond the ring
  // NextSpawn is reset to Timeout after the last pass even though it made nothing.
  EXPECT_EQ(ItemSpawns.at(0).NextSpawn, 1);
  TreasureGroups.Redim(0, false);
}

}  // namespace
