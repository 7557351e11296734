/*
 * Checks the four cell tests against a small world built anew in each test, with definitions given
 * blocking, sight, growth or bonus flags and items laid along row 5, one kind per column. Table
 * rows carry their own description, which appears in any failure message. Each answer is -1 for
 * yes and 0 for no. A lookup outside the grid must give that test's fallback answer and leave
 * exactly one logged error line.
 */
#include "items/map/item_cell_tests.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "monsters/monster_defs.h"
#include "players/player_record.h"
#include "testkit/small_world.h"

namespace {

// Columns 5, 6, 7 and 8 hold a wall, a hedge, an item that does not block, and nothing. Movers are
// Player slots 1, 2 and 3. The table expects slot 3 to pass as a flier once kind 2 has AirMove
// set.
TEST(ItemBlockTest, WhoAnItemStops) {
  SmallWorld world;
  world.Definition(1).BlockMovement = -1;
  ItemDef& hedge = world.Definition(2);
  hedge.BlockMovement = -1;
  hedge.DoNotBlockPlayer = -1;
  world.Definition(3);
  world.Item(1, 5, 5);
  world.Item(2, 6, 5);
  world.Item(3, 7, 5);
  world.Character(1, 1, 10, 10);
  world.Monster(2, 1, 10, 11);
  world.Monster(3, 2, 10, 12);
  world.MonsterKind(2).AirMove = -1;
  const struct {
    const char* what;
    int x, mover;
    std::function<void()> setup;
    bool blocked;
  } table[] = {
      {"a wall stops a character", 5, 1, [] {}, true},
      {"a wall stops a monster", 5, 2, [] {}, true},
      {"a wall stops nobody in particular", 5, -1, [] {}, true},
      {"a hedge lets a character through", 6, 1, [] {}, false},
      {"but not a monster", 6, 2, [] {}, true},
      {"an item that does not block", 7, 2, [] {}, false},
      {"an empty cell", 8, 2, [] {}, false},
      {"a flier passes", 5, 3, [] {}, false},
      {"an administrator passes", 5, 1, [] { PlayerAt(1).Admin = -1; }, false},
      {"a deity passes", 5, 1, [] { PlayerAt(1).Admin = 0, PlayerAt(1).Deity = -1; }, false},
  };
  // Row setups run in table order and are never undone, so the administrator row leaves Admin set.
  // The deity row clears it again, so that only Deity lets the character pass. Rows that need a
  // plain character must stay above these two.
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    row.setup();
    EXPECT_EQ(modItem_Block(row.x, 5, 0, row.mover), row.blocked ? -1 : 0);
  }
}

// Column 50 is off this world's grid, so the lookup fails. A failed lookup counts as blocked (-1)
// and logs stage 0.
TEST(ItemBlockTest, AnErrorBlocks) {
  SmallWorld world;
  EXPECT_EQ(modItem_Block(50, 5, 0, -1), -1);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Block : Subscript out of range : stage=0"});
}

}  // namespace

namespace {

// Column 6 holds a wall whose own record carries Data2 -1, column 7 a wall whose definition opens
// the sight line, column 8 an item that does not block, and column 9 nothing.
TEST(ItemSightTest, WhatLetsTheSightThrough) {
  SmallWorld world;
  world.Definition(1).BlockMovement = -1;
  ItemDef& window = world.Definition(2);
  window.BlockMovement = -1;
  window.OpenSightLine = -1;
  world.Definition(3);
  world.Item(1, 5, 5);
  const std::int32_t marked = world.Item(1, 6, 5);
  Items.at(marked).Data2 = -1;
  world.Item(2, 7, 5);
  world.Item(3, 8, 5);
  world.Character(1, 1, 10, 10);
  const struct {
    const char* what;
    int x, viewer;
    bool passes;
  } table[] = {
      {"a wall closes it", 5, -1, false},
      {"a wall marked open lets it through", 6, -1, true},
      {"a wall with an open sight line", 7, -1, true},
      {"an item that does not block", 8, -1, true},
      {"an empty cell", 9, -1, true},
      {"a character sees no further than nobody", 5, 1, false},
  };
  // The last row expects 0 at the wall: a viewer without Admin sees no more than viewer -1 does.
  for (const auto& row : table) EXPECT_EQ(modItem_Open_Sight(row.x, 5, 0, row.viewer), row.passes ? -1 : 0) << row.what;
  // Admin is set only after the table, so it affects the next call alone, which sees through the
  // wall.
  PlayerAt(1).Admin = -1;
  EXPECT_EQ(modItem_Open_Sight(5, 5, 0, 1), -1);
  // A failed lookup here answers 0, closed, and the logged line carries no stage, unlike the block
  // test.
  EXPECT_EQ(modItem_Open_Sight(99, 5, 0, -1), 0);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Open_Sight : Subscript out of range"});
}

// Column 5 is a wall without the flag, 6 a wall with AllowSurfaceGrowth, 7 a plant and 8 empty.
// Only the first stops grass.
TEST(ItemGrowthTest, OnlyAWallWithoutTheFlagStopsGrass) {
  SmallWorld world;
  world.Definition(1).Class = ItemClassWall;
  ItemDef& hedge = world.Definition(2);
  hedge.Class = ItemClassWall;
  hedge.AllowSurfaceGrowth = -1;
  world.Definition(3).Class = ItemClassPlant;
  world.Item(1, 5, 5);
  world.Item(2, 6, 5);
  world.Item(3, 7, 5);
  EXPECT_EQ(modItem_AllowSurfaceGrowth(5, 5, 0), 0);
  EXPECT_EQ(modItem_AllowSurfaceGrowth(6, 5, 0), -1);
  EXPECT_EQ(modItem_AllowSurfaceGrowth(7, 5, 0), -1);
  EXPECT_EQ(modItem_AllowSurfaceGrowth(8, 5, 0), -1);
  // Level 2 is off this world's grid: the failure answers 0 and logs stage 0.
  EXPECT_EQ(modItem_AllowSurfaceGrowth(8, 5, 2), 0);
  EXPECT_EQ(world.LogLines(),
            std::vector<std::string>{"Error_modItem_AllowSurfaceGrowth : Subscript out of range : stage=0"});
}

}  // namespace

namespace {

TEST(ProfileBonusTest, OnlyAProfileBonusItemOnTheCell) {
  SmallWorld world;
  world.Definition(1).ProfileBonus = 1;
  world.Definition(2);
  world.Item(1, 5, 5);
  world.Item(2, 6, 5);
  EXPECT_EQ(modItem_Profile_Bonus(5, 5, 0), -1);
  EXPECT_EQ(modItem_Profile_Bonus(6, 5, 0), 0);
  EXPECT_EQ(modItem_Profile_Bonus(7, 5, 0), 0);  // an empty cell
  EXPECT_TRUE(world.LogLines().empty());
  // Off the map's table: the error line, and no bonus.
  EXPECT_EQ(modItem_Profile_Bonus(5, 41, 0), 0);
  ASSERT_EQ(world.LogLines().size(), 1u);
  // rfind at position 0 only checks that the line starts with the prefix, so the rest of the error
  // text is left free.
  EXPECT_EQ(world.LogLines()[0].rfind("Error_modItem_Profile_Bonus : ", 0), 0u);
}

}  // namespace
