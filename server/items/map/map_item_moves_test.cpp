/*
 * Checks modItem_Move_Item: a move onto a free cell of the item's own level, refusals for a
 * non-destroyable occupant, for a destroyable one without Replace, for an off-map target and for
 * index 0, a replacement that destroys the occupant, and an old cell left alone when it names
 * another item.
 */
#include "items/map/map_item_moves.h"

#include <gtest/gtest.h>

#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "testkit/small_world.h"

namespace {

TEST(MoveItemTest, AnItemMovesOntoAFreeOrDestroyableCellOfItsLevel) {
  SmallWorld world;
  // Only kind 2 is destroyable, so the rock of kind 1 always refuses and the weed of kind 2 can be
  // replaced.
  world.Definition(2).Destroyable = -1;
  const std::int32_t raft = world.Item(1, 5, 5, 1);
  const std::int32_t rock = world.Item(1, 7, 5, 1);
  const std::int32_t weed = world.Item(2, 8, 5, 1);

  EXPECT_EQ(modItem_Move_Item(raft, 6, 5, 0), -1);
  EXPECT_EQ(MapItems.at(5, 5, 1), 0);
  EXPECT_EQ(MapItems.at(6, 5, 1), raft);
  EXPECT_TRUE(Items.at(raft).Xpos == 6 && Items.at(raft).Ypos == 5 && Items.at(raft).Zpos == 1);

  EXPECT_EQ(modItem_Move_Item(raft, 7, 5, -1), 0);  // the rock may not be destroyed
  EXPECT_EQ(modItem_Move_Item(raft, 8, 5, 0), 0);   // nor the weed without replacing
  EXPECT_EQ(MapItems.at(6, 5, 1), raft);
  EXPECT_EQ(MapItems.at(7, 5, 1), rock);

  EXPECT_EQ(modItem_Move_Item(raft, 8, 5, -1), -1);
  EXPECT_EQ(MapItems.at(8, 5, 1), raft);
  // An ItemID of 0 shows that the replaced weed was deleted.
  EXPECT_EQ(Items.at(weed).ItemID, 0);

  EXPECT_EQ(modItem_Move_Item(raft, 0, 5, 0), 0);
  EXPECT_EQ(modItem_Move_Item(0, 9, 5, 0), 0);
  EXPECT_TRUE(world.LogLines().empty());
}

TEST(MoveItemTest, TheOldCellIsClearedOnlyWhenItStillHoldsTheItem) {
  SmallWorld world;
  const std::int32_t a = world.Item(1, 5, 5);
  const std::int32_t b = world.Item(1, 9, 9);
  // a still records (5, 5) as its position, which is now stale.
  MapItems.at(5, 5, 0) = b;  // a's cell now holds another item
  EXPECT_EQ(modItem_Move_Item(a, 6, 5, 0), -1);
  EXPECT_EQ(MapItems.at(5, 5, 0), b);
}

}  // namespace
