/*
 * Tests fire spreading from a burning item to its eight neighbours: which grass and draws light a
 * fire, the FireCatch chance for items, grass that survives, the one step of rest, no FIRE
 * definition, the map edge and World_Busy handling. ScriptedRandom fixes each draw, and every case
 * clears the target cell first.
 */
#include "items/fire_spread.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kFire = 7;
constexpr std::int16_t kWood = 8;
constexpr std::int16_t kFireproof = 326;

class FireSpreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Definition(kFire).Class = ItemClassFire;
    world.Definition(kWood).FireCatch = 100;
    world.Definition(kFireproof).FireCatch = 100;
    // FireItemID is the definition that lit fires use; TearDown sets it back to 0 so no other test
    // spreads fire.
    FireItemID = kFire;
    // The central fire sits at 10,10, so its neighbours span 9 to 11.
    fire = world.Item(kFire, 10, 10);
  }
  void TearDown() override { FireItemID = 0; }
  // The item now on the cell, 0 for none.
  static std::int16_t On(int x, int y) {
    const std::int32_t n = MapItems.at(x, y, 0);
    return n == 0 ? 0 : Items.at(n).ItemID;
  }
  SmallWorld world;
  std::int32_t fire = 0;
};

TEST_F(FireSpreadTest, OnlyDryGrassOfSixToNineCatchesOnOneDrawInTwenty) {
  struct Case {
    std::uint8_t grass;
    std::uint8_t water;
    double draw;
    bool catches;
  } cases[] = {{7, 0, 0.95, true},  {6, 0, 0.99, true},   {9, 0, 0.95, true}, {7, 0, 0.949, false},
               {5, 0, 0.99, false}, {10, 0, 0.99, false}, {7, 1, 0.99, false}};
  for (const Case& c : cases) {
    Grass_Map.at(11, 10, 0) = c.grass;
    SurfaceWater.at(11, 10) = c.water;
    // Cleared each case, since the case before may have lit a fire there.
    MapItems.at(11, 10, 0) = 0;
    ScriptedRandom draws{c.draw};
    modItem_Process_Fire(fire);
    EXPECT_EQ(On(11, 10), c.catches ? kFire : 0) << int(c.grass) << " " << c.draw;
    EXPECT_EQ(Grass_Map.at(11, 10, 0), c.catches ? 0 : c.grass);
    if (c.catches) {
      // Data1 1 marks a fresh fire that rests one step.
      EXPECT_EQ(Items.at(MapItems.at(11, 10, 0)).Data1, 1);  // rests once
    }
  }
}

TEST_F(FireSpreadTest, ItemsCatchByTheirDefinitionsChance) {
  world.Definition(20).FireCatch = 50;
  world.Definition(21).FireCatch = 0;
  world.Definition(22).Class = ItemClassFire;
  ItemDefs.at(22).FireCatch = 50;
  struct Case {
    std::int16_t item;
    double draw;
    bool burns;
  } cases[] = {{kWood, 0.999, true}, {20, 0.5, true},        {20, 0.51, false},
               {21, 0, false},       {kFireproof, 0, false}, {22, 0, false}};
  for (const Case& c : cases) {
    MapItems.at(11, 10, 0) = 0;
    world.Item(c.item, 11, 10);
    // Grass 3 neither catches nor lasts, so a burning item there clears it to 0.
    Grass_Map.at(11, 10, 0) = 3;
    ScriptedRandom draws{c.draw};
    modItem_Process_Fire(fire);
    EXPECT_EQ(On(11, 10), c.burns ? kFire : c.item) << c.item << " " << c.draw;
    EXPECT_EQ(Grass_Map.at(11, 10, 0), c.burns ? 0 : 3);
  }
}

TEST_F(FireSpreadTest, ABurningItemLeavesGrassEighteenAndNineteenStanding) {
  for (const std::uint8_t grass : {18, 19}) {
    MapItems.at(11, 10, 0) = 0;
    world.Item(kWood, 11, 10);
    Grass_Map.at(11, 10, 0) = grass;
    // A -7 background shows the cell was not redrawn.
    Background_Map.at(11, 10, 0) = -7;
    modItem_Process_Fire(fire);
    EXPECT_EQ(On(11, 10), kFire);
    EXPECT_EQ(Grass_Map.at(11, 10, 0), grass);
    EXPECT_EQ(Background_Map.at(11, 10, 0), -7);
  }
}

TEST_F(FireSpreadTest, ANewFireRestsOnceThenSpreads) {
  // Data1 1 means the fire was just lit: this step only clears the mark and spreads nothing.
  Items.at(fire).Data1 = 1;
  world.Item(kWood, 11, 10);
  modItem_Process_Fire(fire);
  EXPECT_EQ(Items.at(fire).Data1, 0);
  EXPECT_EQ(On(11, 10), kWood);
  modItem_Process_Fire(fire);
  EXPECT_EQ(On(11, 10), kFire);
}

TEST_F(FireSpreadTest, WithoutAFireDefinitionNothingCatches) {
  FireItemID = 0;
  world.Item(kWood, 11, 10);
  Grass_Map.at(9, 9, 0) = 7;
  ScriptedRandom draws{0.99};
  modItem_Process_Fire(fire);
  EXPECT_EQ(On(11, 10), kWood);
  EXPECT_EQ(On(9, 9), 0);
  // With no FIRE definition the step stops before any random draw.
  EXPECT_EQ(draws.Used(), 0u);
}

TEST_F(FireSpreadTest, AtTheMapsEdgeOnlyPlayableNeighboursAreVisited) {
  // At 1,1 the neighbours with x or y of 0 are not playable and must stay untouched.
  const std::int32_t edgeFire = world.Item(kFire, 1, 1);
  for (int x = 0; x <= 2; ++x) {
    for (int y = 0; y <= 2; ++y) Grass_Map.at(x, y, 0) = 7;
  }
  ScriptedRandom draws{0.99};
  modItem_Process_Fire(edgeFire);
  for (int x = 0; x <= 2; ++x) {
    for (int y = 0; y <= 2; ++y) {
      const bool playable = x > 0 && y > 0;
      if (x == 1 && y == 1) continue;
      EXPECT_EQ(On(x, y), playable ? kFire : 0) << x << "," << y;
      EXPECT_EQ(Grass_Map.at(x, y, 0), playable ? 0 : 7) << x << "," << y;
    }
  }
}

TEST_F(FireSpreadTest, TheRedrawTurnsTheWorldBusyFlagOverAndBack) {
  // Runs with the busy flag set and clear; the redraw flips it briefly and must restore it.
  for (const std::int16_t busy : {std::int16_t{-1}, std::int16_t{0}}) {
    World_Busy = busy;
    MapItems.at(11, 10, 0) = 0;
    Grass_Map.at(11, 10, 0) = 7;
    Background_Map.at(11, 10, 0) = -7;
    Background_Map_Pending.at(11, 10, 0) = -7;
    ScriptedRandom draws{0.99};
    modItem_Process_Fire(fire);
    EXPECT_EQ(World_Busy, busy);
    // From inside the world tick the live map is redrawn, from outside it the pending copy.
    EXPECT_NE((busy != 0 ? Background_Map : Background_Map_Pending).at(11, 10, 0), -7);
    EXPECT_EQ((busy != 0 ? Background_Map_Pending : Background_Map).at(11, 10, 0), -7);
  }
  World_Busy = 0;
}

}  // namespace
