/*
 * Checks creation and deletion in the item pool using five defined entries in a definitions table
 * up to 10, a map grid of x and y 0–10 and z 0–1, and five text and container entries. Each
 * definition exercises one set of defaults: data fields, default quality, both durabilities,
 * weapon durability alone, and uses. Fill marks slots busy with ItemID 1 to force particular free
 * slots. TearDown empties the definitions and resets the pool so the globals start empty for later
 * tests.
 */
#include "items/item_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_texts.h"
#include "items/map/map_items.h"
#include "players/players_test_fixture.h"

namespace {

class ItemPoolTest : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    ItemDefs.Redim(10, false);
    // Any nonzero Defined counts; -1 is used here.
    for (int d = 1; d <= 5; ++d) ItemDefs(d).Defined = -1;
    ItemDefs(1).Data1 = 11;
    ItemDefs(1).Data4 = 44;
    ItemDefs(2).DefaultQuality = 80;
    ItemDefs(3).WeaponDurability = 500;
    ItemDefs(3).ArmorDurability = 700;
    ItemDefs(4).WeaponDurability = 500;
    // Definition 6 stays undefined for the silent-failure case.
    ItemDefs(5).TotalUses = 3;
    modItem_Create_Pool();
    MapItems.Redim({0, 10}, {0, 10}, {0, 1});
    ItemTexts.Redim(5, false);
    Containers.Redim(5, false);
  }
  void TearDown() override {
    ItemDefs.Redim(-1, false);
    modItem_Create_Pool();
    PlayersTest::TearDown();
  }
  void Fill(int from, int to) {
    for (int i = from; i <= to; ++i) Items(i).ItemID = 1;
  }
};

TEST_F(ItemPoolTest, ANewItemTakesItsValuesFromItsDefinition) {
  struct Case {
    std::int16_t def;
    std::int16_t quality, durability, usesLeft, data1, data4;
  } cases[] = {
      {1, 100, 0, 0, 11, 44},   // no default quality: 100
      {2, 80, 0, 0, 0, 0},
      {3, 100, 700, 0, 0, 0},   // armour durability wins over the weapon's
      {4, 100, 500, 0, 0, 0},
      {5, 100, 0, 3, 0, 0},
  };
  // Each creation takes the next free slot, so the cases share one pool.
  for (const Case& c : cases) {
    const std::int32_t i = modItem_Create_Item(c.def, 0);
    ASSERT_GT(i, 0);
    const ItemRecord& item = Items(i);
    EXPECT_EQ(item.ItemID, c.def);
    EXPECT_EQ(item.Quantity, 1);
    EXPECT_EQ(item.Quality, c.quality) << c.def;
    EXPECT_EQ(item.Durability, c.durability) << c.def;
    EXPECT_EQ(item.UsesLeft, c.usesLeft) << c.def;
    EXPECT_EQ(item.Data1, c.data1);
    EXPECT_EQ(item.Data4, c.data4);
    EXPECT_EQ(item.Xpos, 0);
  }
}

TEST_F(ItemPoolTest, UndefinedAndUnknownDefinitionsMakeNothing) {
  EXPECT_EQ(modItem_Create_Item(6, 0), 0);  // in the table, never defined: silent
  EXPECT_TRUE(LogLines().empty());
  // 11 is past the table and -1 below it; both are logged, unlike definition 6.
  EXPECT_EQ(modItem_Create_Item(11, 0), 0);
  EXPECT_EQ(modItem_Create_Item(-1, -1), 0);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Error_modItem_Create_Item : Subscript out of range",
                                                  "Error_modItem_Create_Item : Subscript out of range"}));
  // Failed creations leave NextFree and every slot untouched.
  EXPECT_EQ(ItemPoolState.NextFree, 0);
  for (const ItemRecord& item : Items) EXPECT_EQ(item, BlankItem);
}

TEST_F(ItemPoolTest, TheLowestFreeSlotIsTakenAndTheHintFollowsIt) {
  // Slots 5 and 6 are the only free ones, so two unhinted creations take them and leave NextFree
  // at 7.
  Fill(1, 4);
  Fill(7, 2000);
  EXPECT_EQ(modItem_Create_Item(1, 0), 5);
  EXPECT_EQ(modItem_Create_Item(1, 0), 6);
  EXPECT_EQ(ItemPoolState.NextFree, 7);

  modItem_Create_Pool();  // NextFree 0: a hinted search still never hands out slot 0
  EXPECT_EQ(modItem_Create_Item(1, -1), 1);
}

TEST_F(ItemPoolTest, AFullPoolGrowsBy5000AndTheNewItemTakesTheSlot999BelowTheEnd) {
  // With all 2000 slots busy, creation grows the pool to 7000 and puts definition 2 at
  // 2000+5000-999=6001.
  Fill(1, 2000);
  EXPECT_EQ(modItem_Create_Item(2, 0), 6001);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"WARNING: GROWING ITEM ARRAY"});
  EXPECT_EQ(Items.Upper(), 7000);
  EXPECT_EQ(Items(6001).Quality, 80);
  // NextFree was set to 2001, so a hinted creation fills the first new slot.
  EXPECT_EQ(modItem_Create_Item(1, -1), 2001);

  // Hinted creations fill the new slots and pass over the one taken.
  ItemPoolState.NextFree = 6000;
  // Filling 2001–5999 leaves 6000 free; the next hinted creation then skips the taken 6001 and
  // lands on 6002.
  Fill(2001, 5999);
  EXPECT_EQ(modItem_Create_Item(1, -1), 6000);
  EXPECT_EQ(modItem_Create_Item(1, -1), 6002);
}

TEST_F(ItemPoolTest, AHintedSearchNeverLooksBelowTheHint) {
  Fill(1, 2000);
  Items(10).ItemID = 0;
  // Free slot 10 lies below the hint of 100, so the hinted search finds nothing and grows to 6001,
  // while the unhinted one finds 10.
  ItemPoolState.NextFree = 100;
  EXPECT_EQ(modItem_Create_Item(1, -1), 6001);
  EXPECT_EQ(modItem_Create_Item(1, 0), 10);
}

TEST_F(ItemPoolTest, DeletingFreesTheSlotItsCellAndWhatHangsOffIt) {
  // An empty pool gives a slot 1; the cell and attachments are set by hand.
  const std::int32_t a = modItem_Create_Item(1, 0);
  Items(a).Xpos = 3;
  Items(a).Ypos = 4;
  Items(a).TextIndex = 2;
  Items(a).ContainerIndex = 3;
  MapItems(3, 4, 0) = a;
  ItemTexts(2).InUse = -1;
  Containers(3).InUse = -1;
  modItem_Del_Item(a, 0);
  EXPECT_EQ(Items(a), BlankItem);
  EXPECT_EQ(MapItems(3, 4, 0), 0);
  EXPECT_EQ(ItemTexts(2).InUse, 0);
  EXPECT_EQ(Containers(3).InUse, 0);

  // Picked up: the copy keeps its writing and its container.
  const std::int32_t b = modItem_Create_Item(1, 0);
  Items(b).TextIndex = 2;
  Items(b).ContainerIndex = 3;
  ItemTexts(2).InUse = -1;
  Containers(3).InUse = -1;
  // -1 keeps the text and container entries in use while the slot itself is still blanked.
  modItem_Del_Item(b, -1);
  EXPECT_EQ(Items(b), BlankItem);
  EXPECT_EQ(ItemTexts(2).InUse, -1);
  EXPECT_EQ(Containers(3).InUse, -1);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ItemPoolTest, AnItemOffItsCellNeverClearsAnotherItemsCell) {
  const std::int32_t a = modItem_Create_Item(1, 0);
  const std::int32_t b = modItem_Create_Item(1, 0);
  // a and b both have position 0,0,0, but the cell holds b, so deleting a leaves it.
  MapItems(0, 0, 0) = b;  // a has the stale position 0,0,0
  modItem_Del_Item(a, 0);
  EXPECT_EQ(MapItems(0, 0, 0), b);
}

TEST_F(ItemPoolTest, IndexesOutsideThePoolAreIgnored) {
  const std::int32_t a = modItem_Create_Item(1, 0);
  // 0, -1 and one past the end are each ignored without a log line.
  for (std::int32_t index : {0, -1, Items.Upper() + 1}) modItem_Del_Item(index, 0);
  EXPECT_EQ(Items(a).ItemID, 1);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ItemPoolTest, APositionOffTheGridIsLoggedAndTheSlotStillFreed) {
  const std::int32_t a = modItem_Create_Item(1, 0);
  // Xpos 99 is off the 0–10 grid, so the cell lookup fails. The log line appears, the text stays
  // in use, and the slot is still blanked.
  Items(a).Xpos = 99;
  Items(a).TextIndex = 2;
  ItemTexts(2).InUse = -1;
  modItem_Del_Item(a, 0);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modItem_Del_Item : Subscript out of range"});
  EXPECT_EQ(Items(a), BlankItem);
  EXPECT_EQ(ItemTexts(2).InUse, -1);
}

}  // namespace
