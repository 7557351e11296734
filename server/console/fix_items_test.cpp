/*
 * Tests Fix Items on a small world. One test spoils a record or cell of each kind, checks the
 * exact log order and the repaired pool and grid, then runs again to show that only undefined
 * records are still reported. The other test checks that the place search alone follows scan
 * order.
 */
#include "console/fix_items.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kSword = 1;
constexpr std::int16_t kStone = 2;
constexpr std::int16_t kUndefined = 3;  // in the table, but no definition

class FixItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Definition(kSword).Name.Assign("Sword");
    world.Definition(kSword).WeaponDurability = 50;
    world.Definition(kStone).Name.Assign("Stone");
    // Grows the definition table to reach kUndefined without defining it, so its records are in
    // range but undefined.
    ItemDefs.Redim(kUndefined, true);
    Items.Redim(40, false);
  }
  // Fills a sound record and, unless onCell is false, points its cell at it. It returns the record
  // so a test can spoil one field.
  static ItemRecord& Put(int slot, std::int16_t id, int x, int y, int z, bool onCell = true) {
    ItemRecord& it = Items.at(slot);
    it.ItemID = id;
    it.Quantity = 1;
    it.Quality = 100;
    it.Xpos = static_cast<std::int16_t>(x);
    it.Ypos = static_cast<std::int16_t>(y);
    it.Zpos = static_cast<std::int16_t>(z);
    if (onCell) MapItems.at(x, y, z) = slot;
    return it;
  }
  SmallWorld world;
};

TEST_F(FixItemsTest, RepairsRecordsAndCellsAndLogsEachRepair) {
  Put(2, kSword, 2, 2, 0).Durability = 0;
  Put(3, kSword, 2, 3, 0).Durability = 5;
  Put(4, kStone, 2, 4, 0).Durability = 0;
  ItemRecord& worn = Put(5, kStone, 2, 5, 0);
  worn.Quantity = 0;
  worn.Quality = -2;
  Put(6, kStone, 10, 10, 0, false);  // its index stands only at (12, 7, 1)
  MapItems.at(12, 7, 1) = 6;
  MapItems.at(10, 10, 0) = 7;  // names an item that lies elsewhere
  Put(7, kStone, 11, 11, 0);
  Put(8, kStone, 13, 14, 0, false).Quantity = 7;  // in no cell
  MapItems.at(20, 20, 0) = 9;                      // names a free record
  Put(10, kStone, 30, 30, 0, false);               // two cells name it
  MapItems.at(15, 9, 0) = 10;
  MapItems.at(15, 3, 1) = 10;
  Put(11, 99, 5, 5, 0);                // no such definition
  Put(12, kStone, 500, 3, 0, false);  // off the map; its index stands at (3, 3, 0)
  MapItems.at(3, 3, 0) = 12;
  Put(14, kUndefined, 6, 6, 0);
  Put(13, -3, 4, 4, 0);  // last, so that the records before it are told apart from the sound ones first

  FixItems();

  // Record repairs come first, in pool order. Stray cells follow in scan order with x outermost,
  // so (10, 10) comes before (15, 9), which comes before (20, 20). Record 10 took (15, 3, 1),
  // because y 3 ranks before y 9, which leaves (15, 9, 0) a stray.
  const std::vector<std::string> expected = {
      "Warning: Fixed map item 6 at 12, 7",
      "Warning: Removed map item 8 at (13, 14) Item=Stone                           QTY=7",
      "Warning: Fixed map item 10 at 15, 3",
      "Error_cmdFixItems_Click : 11",
      "Warning: Fixed map item 12 at 3, 3",
      "Warning: item < 0 13 at 4, 4",
      "Error_cmdFixItems_Click : 14",
      "Warning: map not match item 7 at 10, 10, 0",
      "Warning: map not match item 10 at 15, 9, 0",
      "Warning: map not match item 9 at 20, 20, 0",
      "Fixed items",
  };
  EXPECT_EQ(world.LogLines(), expected);

  EXPECT_EQ(Items.at(13).ItemID, 0);
  EXPECT_EQ(MapItems.at(4, 4, 0), 0);
  EXPECT_EQ(Items.at(2).Durability, 50);
  EXPECT_EQ(Items.at(3).Durability, 5);
  // A stone has no weapon durability, so its zero durability is kept.
  EXPECT_EQ(Items.at(4).Durability, 0);
  EXPECT_EQ(Items.at(5).Quantity, 1);
  EXPECT_EQ(Items.at(5).Quality, 100);
  EXPECT_EQ(Items.at(6).Zpos, 1);
  EXPECT_EQ(Items.at(8).ItemID, 0);
  EXPECT_EQ(Items.at(10).Xpos, 15);
  EXPECT_EQ(Items.at(10).Ypos, 3);
  EXPECT_EQ(Items.at(10).Zpos, 1);
  EXPECT_EQ(MapItems.at(15, 3, 1), 10);
  EXPECT_EQ(Items.at(11).ItemID, 99) << "left alone";
  // Its cell stays too, since the stray pass only checks that the record is in use and lies on
  // that cell.
  EXPECT_EQ(MapItems.at(5, 5, 0), 11);
  EXPECT_EQ(Items.at(12).Xpos, 3);
  for (const auto& [x, y, z] : {std::tuple{10, 10, 0}, std::tuple{15, 9, 0}, std::tuple{20, 20, 0}})
    EXPECT_EQ(MapItems.at(x, y, z), 0);

  // Everything agrees now: a second pass has only the undefined records to report.
  world.Clear();
  // The repaired records now pass the sound check, but records 11 and 14 fail it again and are
  // logged on every pass.
  FixItems();
  EXPECT_EQ(world.LogLines(), (std::vector<std::string>{"Error_cmdFixItems_Click : 11", "Error_cmdFixItems_Click : 14",
                                                        "Fixed items"}));
}

TEST_F(FixItemsTest, ThePlaceSearchAloneTakesTheFirstCellInScanOrder) {
  Put(4, kStone, 1, 1, 0, false);
  // Of the three cells naming 4, x 8 ranks before x 9, and at (8, 30) level 0 ranks before level
  // 1. So the record takes (8, 30, 0), though (9, 2, 0) has the smaller y.
  MapItems.at(9, 2, 0) = 4;
  MapItems.at(8, 30, 1) = 4;
  MapItems.at(8, 30, 0) = 4;
  std::int32_t index = 4;
  FixItems2(index);
  EXPECT_EQ(Items.at(4).Xpos, 8);
  EXPECT_EQ(Items.at(4).Ypos, 30);
  EXPECT_EQ(Items.at(4).Zpos, 0);
}

}  // namespace
