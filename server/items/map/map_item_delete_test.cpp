/*
 * Checks that deleting a cell's item clears the cell, blanks the pool slot, frees the stack's
 * container and sends one message to the nearby character, and that an empty cell sends and logs
 * nothing.
 */
#include "items/map/map_item_delete.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "testkit/small_world.h"

namespace {

TEST(DeleteFromMapTest, TheWholeStackGoesWithItsContainerAndViewersHear) {
  SmallWorld world;
  // A stack of 40 of a stackable kind: the whole stack must go, not one unit of it.
  world.Definition(1).Stackable = -1;
  world.Character(1, 1, 10, 10);
  // Container slot 2 is made to exist and is marked in use so that its release can be seen.
  Containers.Redim(3, false);
  Containers.at(2).InUse = -1;
  const std::int32_t k = world.Item(1, 11, 10);
  Items.at(k).Quantity = 40;
  Items.at(k).ContainerIndex = 2;
  // Clears what the setup produced, so only what the deletion does is checked.
  world.Clear();

  modItem_Delete_From_Map(11, 10, 0);

  EXPECT_EQ(MapItems.at(11, 10, 0), 0);
  EXPECT_EQ(Items.at(k), BlankItem);
  EXPECT_EQ(Containers.at(2).InUse, 0);
  ASSERT_EQ(world.SentTo(1).size(), 1u);  // the item location message: gone
  EXPECT_EQ(world.SentTo(1)[0][7], 0);
  // An empty cell: nothing at all.
  world.Clear();
  modItem_Delete_From_Map(12, 10, 0);
  EXPECT_TRUE(world.SentTo(1).empty());
  EXPECT_TRUE(world.LogLines().empty());
  Containers.Redim(-1, false);
}

}  // namespace
