/*
 * Checks modItem_Set_Fire against scripted draws. It covers which items burn, that a burnt item is
 * replaced by the fire definition with its grass cleared, and that without a fire definition the
 * item just disappears.
 */
#include "items/map/catch_fire.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kFire = 2;

class CatchFireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Definition(kFire).Class = ItemClassFire;
    // Definition 2 is the fire here; TearDown sets FireItemID back to 0 so it does not carry into
    // other tests.
    FireItemID = kFire;
  }
  void TearDown() override { FireItemID = 0; }
  // An item of definition id with that chance of catching fire, lying on
  // (10, 10) on grass 40.
  std::int32_t Lying(std::int16_t id, std::uint8_t chance) {
    world.Definition(id).FireCatch = chance;
    Grass_Map.at(10, 10, 0) = 40;
    return world.Item(id, 10, 10);
  }
  SmallWorld world;
};

TEST_F(CatchFireTest, WhatBurns) {
  struct Case {
    const char* what;
    std::int16_t id;
    std::int16_t cls;
    std::uint8_t chance;
    double draw;
    bool burns;
  } cases[] = {
      {"chance 100 always", 5, ItemClassNormal, 100, 0.999, true},
      {"chance 0 never", 5, ItemClassNormal, 0, 0.0, false},
      {"below the chance", 5, ItemClassNormal, 50, 0.49, true},
      {"at the chance", 5, ItemClassNormal, 50, 0.5, false},
      {"a fire never catches again", 6, ItemClassFire, 50, 0.0, false},
      {"nor does item 326", 326, ItemClassNormal, 100, 0.0, false},
  };
  for (const Case& c : cases) {
    // Each case empties the item map and recreates the pool, so the item it lays is the only one
    // at (10, 10).
    for (std::int32_t& cell : MapItems.Cells()) cell = 0;
    modItem_Create_Pool();
    world.Definition(c.id).Class = c.cls;
    const std::int32_t item = Lying(c.id, c.chance);
    ScriptedRandom random{c.draw};
    EXPECT_EQ(modItem_Set_Fire(item), c.burns) << c.what;
    const std::int32_t now = MapItems.at(10, 10, 0);
    // The cell is never empty in these cases: a burnt item is replaced by the fire item.
    ASSERT_NE(now, 0) << c.what;
    EXPECT_EQ(Items.at(now).ItemID, c.burns ? kFire : c.id) << c.what;
    EXPECT_EQ(Grass_Map.at(10, 10, 0), c.burns ? 0 : 40) << c.what;
  }
}

TEST_F(CatchFireTest, WithoutAFireDefinitionTheItemBurnsAway) {
  FireItemID = 0;
  const std::int32_t item = Lying(5, 100);
  ScriptedRandom random{0.3};
  EXPECT_TRUE(modItem_Set_Fire(item));
  EXPECT_EQ(MapItems.at(10, 10, 0), 0);
  EXPECT_EQ(Items.at(item).ItemID, 0);
  // The failed create gives 0, and pool entry 0 must stay blank.
  EXPECT_EQ(Items.at(0), BlankItem);  // entry 0 is never written
  EXPECT_EQ(Grass_Map.at(10, 10, 0), 0);
}

}  // namespace
