#include "items/map/item_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kRock = 1;   // blocks a cell and may not be destroyed
constexpr std::int16_t kWeed = 2;   // may be destroyed
constexpr std::int16_t kArrow = 3;  // stacks
constexpr std::int16_t kGold = 4;

class PlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Definition(kRock);
    world.Definition(kWeed).Destroyable = -1;
    world.Definition(kArrow).Stackable = -1;
    ItemDef& gold = world.Definition(kGold);
    gold.Class = ItemClassMoney;
    gold.Stackable = -1;
    gold.Value = 1;
    MoneyItems = {kGold};
  }
  void TearDown() override { MoneyItems.clear(); }
  // The spots of the item location messages sent, in order.
  std::vector<std::pair<int, std::int32_t>> Spots() const {
    std::vector<std::pair<int, std::int32_t>> out;
    for (const auto& m : world.SentTo(1)) {
      std::int32_t index = 0;
      for (int i = 8; i < 17; ++i) index = index * 10 + m[static_cast<std::size_t>(i)];
      out.emplace_back(m[7], index);
    }
    return out;
  }
  SmallWorld world;
};

TEST_F(PlacementTest, TheRingSearchTakesTheFirstFittingCellOfEachSquare) {
  // Around (10, 10) with radius 1 the order is (9, 9), (9, 10), (9, 11), (10, 9), ...
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> rocks;
    std::pair<int, int> expected;
  } cases[] = {
      {"the first corner", {{10, 10}}, {9, 9}},
      {"down the first column", {{10, 10}, {9, 9}, {9, 10}}, {9, 11}},
      {"into the next column", {{10, 10}, {9, 9}, {9, 10}, {9, 11}}, {10, 9}},
      {"the last cell", {{10, 10}, {9, 9}, {9, 10}, {9, 11}, {10, 9}, {10, 11}, {11, 9}, {11, 10}}, {11, 11}},
  };
  for (const Case& c : cases) {
    for (std::int32_t& cell : MapItems.Cells()) cell = 0;
    modItem_Create_Pool();
    for (auto [x, y] : c.rocks) world.Item(kRock, x, y);
    const std::int32_t placed = modItem_Place_Item(kArrow, 10, 10, 0, 5, 0, 1, 0);
    ASSERT_NE(placed, 0) << c.what;
    EXPECT_EQ(MapItems.at(c.expected.first, c.expected.second, 0), placed) << c.what;
    EXPECT_EQ(Items.at(placed).Quantity, 5);
  }
}

TEST_F(PlacementTest, TheCellItselfDecidesFirst) {
  world.Character(1, 1, 20, 20);
  const std::int32_t weed = world.Item(kWeed, 20, 21);
  const std::int32_t rock = world.Item(kRock, 21, 21);
  const std::int32_t arrows = world.Item(kArrow, 22, 21);
  Items.at(arrows).Quantity = 10;

  // A destroyable item of another kind is replaced, and viewers hear of it first.
  const std::int32_t placed = modItem_Place_Item(kArrow, 20, 21, 0, 5, 0, 0, 0);
  EXPECT_EQ(MapItems.at(20, 21, 0), placed);
  EXPECT_EQ(Items.at(weed).ItemID, kArrow);  // the freed slot is the first free one
  EXPECT_EQ(Spots(), (std::vector<std::pair<int, std::int32_t>>{{0, weed}, {1, placed}}));

  // Stacking onto its own kind.
  world.Clear();
  EXPECT_EQ(modItem_Place_Item(kArrow, 22, 21, 0, 5, 0, 0, -1), arrows);
  EXPECT_EQ(Items.at(arrows).Quantity, 15);
  EXPECT_EQ(Spots(), (std::vector<std::pair<int, std::int32_t>>{{1, arrows}}));

  // Radius 0 onto a cell that neither gives way nor stacks.
  const std::int32_t upper = Items.Upper();
  EXPECT_EQ(modItem_Place_Item(kArrow, 21, 21, 0, 5, 0, 0, -1), 0);
  EXPECT_EQ(MapItems.at(21, 21, 0), rock);
  EXPECT_EQ(Items.Upper(), upper);

  // Forced: the rock goes, and a stored position that does not match is reported.
  Items.at(rock).Xpos = 3;
  const std::int32_t forced = modItem_Place_Item(kArrow, 21, 21, 0, 5, -1, 0, 0);
  EXPECT_EQ(MapItems.at(21, 21, 0), forced);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"ERROR: modItem_Place_Item: forced: X or Y or Z do not match"});
}

TEST_F(PlacementTest, TheMapEdgeFailsTheSearchAndLeavesEveryItem) {
  // Column 0 is in the grid: it takes an item in the first ring.
  world.Item(kRock, 1, 10);
  const std::int32_t edge = modItem_Place_Item(kArrow, 1, 10, 0, 1, 0, 1, 0);
  EXPECT_EQ(MapItems.at(0, 9, 0), edge);

  // With the first ring full the second starts outside the grid.
  for (int x = 0; x <= 2; ++x)
    for (int y = 9; y <= 11; ++y)
      if (MapItems.at(x, y, 0) == 0) world.Item(kRock, x, y);
  std::vector<std::int32_t> before(MapItems.Cells().begin(), MapItems.Cells().end());
  world.Clear();
  EXPECT_EQ(modItem_Place_Item(kArrow, 1, 10, 0, 1, 0, 2, 0), 0);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Place_Item : Subscript out of range"});
  EXPECT_TRUE(std::equal(before.begin(), before.end(), MapItems.Cells().begin()));

  // A stack that would overflow stays as it was.
  const std::int32_t heap = world.Item(kArrow, 30, 30);
  Items.at(heap).Quantity = 2147483600;
  EXPECT_EQ(modItem_Place_Item(kArrow, 30, 30, 0, 100, 0, 0, -1), 0);
  EXPECT_EQ(Items.at(heap).Quantity, 2147483600);

  EXPECT_EQ(modItem_Place_Item(kArrow, 0, 10, 0, 1, 0, 1, 0), 0);  // outside the play area
  EXPECT_EQ(modItem_Place_Item(-4, 20, 20, 0, 1, 0, 1, 0), 0);    // a cell without ore
}

TEST_F(PlacementTest, GoldPilesStackAndRestartTheirLifetime) {
  modItem_Drop_Treasure(250, 15, 15, 0);
  const std::int32_t pile = MapItems.at(15, 15, 0);
  ASSERT_NE(pile, 0);
  EXPECT_EQ(Items.at(pile).ItemID, kGold);
  EXPECT_EQ(Items.at(pile).Quantity, 250);
  EXPECT_EQ(Items.at(pile).Lifetime, 60);

  Items.at(pile).Lifetime = 5;
  modItem_Drop_Treasure(250, 15, 15, 0);
  EXPECT_EQ(Items.at(pile).Quantity, 500);
  EXPECT_EQ(Items.at(pile).Lifetime, 60);

  modItem_Add_Money(7, 16, 16, 0, 0);
  EXPECT_EQ(Items.at(MapItems.at(16, 16, 0)).Lifetime, 0);  // no lifetime: it stays
}

TEST_F(PlacementTest, NoGoldCoinNoPile) {
  ItemDefs.at(kGold).Value = 2;
  modItem_Drop_Treasure(250, 15, 15, 0);
  EXPECT_EQ(MapItems.at(15, 15, 0), 0);
}

TEST(MapItemLinksTest, LinkingAndTakingOff) {
  SmallWorld world;
  world.Definition(1).Stackable = -1;
  const std::int32_t stack = world.Item(1, 5, 5);
  Items.at(stack).Quantity = 10;
  Items.at(stack).Quality = 40;

  const std::int32_t loose = modItem_Create_Item(1, 0);
  EXPECT_EQ(modItem_Add_Item(loose, 5, 5, 0), 0);  // occupied
  EXPECT_EQ(MapItems.at(5, 5, 0), stack);
  EXPECT_EQ(Items.at(loose).Xpos, 0);
  EXPECT_EQ(modItem_Add_Item(loose, 6, 5, 0), -1);
  EXPECT_TRUE(MapItems.at(6, 5, 0) == loose && Items.at(loose).Xpos == 6);

  std::int32_t qty = 3;
  const std::int32_t part = modItem_Remove_From_Map(stack, qty);
  ASSERT_NE(part, 0);
  EXPECT_EQ(Items.at(stack).Quantity, 7);
  EXPECT_EQ(Items.at(part).Quantity, 3);
  EXPECT_EQ(Items.at(part).Quality, 100);  // a fresh item of the kind
  EXPECT_EQ(Items.at(part).Xpos, 0);
  EXPECT_EQ(MapItems.at(5, 5, 0), stack);

  for (std::int32_t asked : {0, -2, 20}) {
    const std::int32_t index = world.Item(1, 8, 8);
    Items.at(index).Quantity = 7;
    qty = asked;
    EXPECT_EQ(modItem_Remove_From_Map(index, qty), 0) << asked;
    EXPECT_EQ(qty, 7) << asked;
    EXPECT_EQ(MapItems.at(8, 8, 0), 0);
    EXPECT_EQ(Items.at(index).ItemID, 1);  // the caller holds it now
    EXPECT_EQ(Items.at(index).Xpos, 0);
  }
}

TEST(MapItemLinksTest, AStalePositionNeverTakesAnotherItemOffTheMap) {
  SmallWorld world;
  world.Definition(1);
  const std::int32_t a = world.Item(1, 5, 5);
  const std::int32_t b = world.Item(1, 6, 6);
  Items.at(a).Xpos = 6;  // a says it lies where b lies
  Items.at(a).Ypos = 6;
  std::int32_t qty = 0;
  EXPECT_EQ(modItem_Remove_From_Map(a, qty), 0);
  EXPECT_EQ(MapItems.at(6, 6, 0), b);
  Items.at(b).Xpos = 5;  // b says it lies where a did
  Items.at(b).Ypos = 5;
  MapItems.at(5, 5, 0) = a;
  EXPECT_EQ(modItem_Move_Item(b, 7, 7, 0), -1);
  EXPECT_EQ(MapItems.at(5, 5, 0), a);
}

}  // namespace
