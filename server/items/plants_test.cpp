/*
 * Tests both growth models in a small world whose seed grows into a sapling after 3 steps and dies
 * into a dead form; the other ids exist as plant class targets. ScriptedRandom supplies the random
 * draws in order, so a case's numbers pin down which branch runs. Simulated-model tests first size
 * the water and map layers as SIMRULES would, and keep plants apart so crowding doesn't interfere.
 * The last tests drive the whole plant pass, its busy flag and its clean-up of dead plants.
 */
#include "items/plants.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kSeed = 1;
constexpr std::int16_t kSapling = 2;
constexpr std::int16_t kShrub = 3;
constexpr std::int16_t kDead = 4;
constexpr std::int16_t kWet = 5;
constexpr std::int16_t kDry = 6;

class PlantGrowthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ItemDef& seed = world.Definition(kSeed);
    seed.Class = ItemClassPlant;
    seed.GrowthDelta = 3;
    seed.GrowthItem = kSapling;
    seed.GrowthDeadItem = kDead;
    // The forms are plants too, so the plant pass keeps stepping them and counts them as
    // neighbours.
    for (std::int16_t id : {kSapling, kShrub, kDead, kWet, kDry}) world.Definition(id).Class = ItemClassPlant;
  }
  static ItemRecord Seed() {
    ItemRecord item;
    item.ItemID = kSeed;
    item.Quantity = 5;
    return item;
  }
  // Sizes the simulation layers, as a world started with SIMRULES has them.
  static void Simulated() {
    Settings.SIMRULES = -1;
    modWorld_Redim_Maps();
    modItem_Create_Pool();
  }
  ItemDef& seed() { return ItemDefs.at(kSeed); }
  SmallWorld world;
};

TEST_F(PlantGrowthTest, ThePlainModelGrowsOnItsCounter) {
  struct Case {
    std::int16_t speedUp;
    std::int16_t factions;
    int growingCall;
  } cases[] = {{0, 0, 3}, {0, -1, 1}, {1, 0, 2}};
  for (const Case& c : cases) {
    Settings.SPEEDUPGROWTH = c.speedUp;
    Settings.FACTIONRULES = c.factions;
    ItemRecord item = Seed();
    int call = 1;
    while (!modItem_Process_GrowthItem(item)) ++call;
    EXPECT_EQ(call, c.growingCall);
    EXPECT_EQ(item.ItemID, kSapling);
    EXPECT_EQ(item.Quantity, 1);
    EXPECT_EQ(item.ItemGrowth, 0);
  }
}

TEST_F(PlantGrowthTest, ACyclingItemWaitsForAHundredTimesTheDrawToRoundToFifty) {
  seed().DynamicCycle = kShrub;
  struct Case {
    double hit;
    double choice;
    bool grows;
    std::int16_t form;
  } cases[] = {{0.494, 0, false, kSeed},
               {0.495, 0.53, true, kSapling},
               {0.505, 0.54, true, kShrub},
               {0.5051, 0, false, kSeed},
               {0.1, 0, false, kSeed}};
  for (const Case& c : cases) {
    ItemRecord item = Seed();
    // Growth 2 plus step 1 reaches the threshold 3 on this call, so only the random draws decide.
    item.ItemGrowth = 2;
    ScriptedRandom draws{c.hit, c.choice};
    EXPECT_EQ(modItem_Process_GrowthItem(item), c.grows) << c.hit;
    EXPECT_EQ(item.ItemID, c.form) << c.hit;
    EXPECT_EQ(item.ItemGrowth, c.grows ? 0 : 3) << c.hit;  // a miss waits at the threshold
  }
}

TEST_F(PlantGrowthTest, StandingWaterDrownsOnlyOnTheSurfaceAndUndergroundKills) {
  Simulated();
  // A GrowthDelta of 100 keeps the counter from changing the form, so a true result can only mean
  // death.
  seed().GrowthDelta = 100;
  struct Case {
    std::uint8_t water;
    int level;
    std::int16_t form;
  } cases[] = {{2, 0, kDead}, {1, 0, kSeed}, {0, 1, kDead}};
  int x = 5;
  for (const Case& c : cases) {
    SurfaceWater.at(x, 10) = c.water;
    const std::int32_t plant = world.Item(kSeed, x, 10, c.level);
    EXPECT_EQ(modItem_Process_GrowthItem_Sim(plant), c.form != kSeed);
    EXPECT_EQ(Items.at(plant).ItemID, c.form);
    // Plants 5 cells apart share no 3-by-3 block.
    x += 5;
  }
}

TEST_F(PlantGrowthTest, CrowdingKillsByTheNumberOfPlantsAround) {
  Simulated();
  seed().GrowthDelta = 100;
  struct Case {
    int plants;  // in the 3 x 3 block, the plant itself included
    double draw;
    bool dies;
  } cases[] = {{9, 0.87, true}, {9, 0.875, false}, {6, 0.125, true}, {6, 0.13, false}, {5, 0, false}};
  int x = 3;
  for (const Case& c : cases) {
    std::int32_t plant = 0;
    int placed = 0;
    // Cells are filled column by column from (x - 1, 9), so the centre is the fifth placed; the
    // break ends each column once the count is reached.
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        if (placed == c.plants) break;
        const std::int32_t index = world.Item(kSeed, x + dx, 10 + dy);
        if (dx == 0 && dy == 0) plant = index;
        ++placed;
      }
    }
    if (plant == 0) plant = world.Item(kSeed, x, 10);
    ScriptedRandom draws{c.draw};
    EXPECT_EQ(modItem_Process_GrowthItem_Sim(plant), c.dies) << c.plants << " " << c.draw;
    // Steps of 4 leave an empty column between blocks, so no plant counts another block's plants.
    x += 4;
  }
}

TEST_F(PlantGrowthTest, ThirstyPlantsDrinkGroundWaterThenSurfaceWaterElseDry) {
  Simulated();
  seed().GrowthWater = 5;
  struct Case {
    std::uint8_t ground;
    std::uint8_t surface;
    std::int16_t wet;
    std::int16_t dry;
    std::uint8_t groundAfter;
    std::uint8_t surfaceAfter;
    std::int16_t airAdded;
    std::int16_t form;
    std::int16_t growth;
  } cases[] = {
      {5, 0, kWet, 0, 0, 0, 5, kWet, 0}, {5, 0, 0, 0, 0, 0, 5, kSeed, 1}, {4, 1, kWet, 0, 4, 1, 0, kDead, 0},
      {4, 1, 0, kDry, 4, 1, 0, kDry, 0}, {2, 1, 0, 0, 2, 1, 0, kDead, 0},
  };
  for (const Case& c : cases) {
    seed().GrowthWetItem = c.wet;
    seed().GrowthDryItem = c.dry;
    GroundWater_Map.at(10, 10) = c.ground;
    SurfaceWater.at(10, 10) = c.surface;
    // Sector (0, 0) covers cells 0 to 19 each way, so it receives the water of (10, 10).
    AirWater_Map.at(0, 0) = 0;
    // The cell is emptied so each round's new plant lies alone on it.
    MapItems.at(10, 10, 0) = 0;
    const std::int32_t plant = world.Item(kSeed, 10, 10);
    modItem_Process_GrowthItem_Sim(plant);
    EXPECT_EQ(GroundWater_Map.at(10, 10), c.groundAfter);
    EXPECT_EQ(SurfaceWater.at(10, 10), c.surfaceAfter);
    EXPECT_EQ(AirWater_Map.at(0, 0), c.airAdded);
    EXPECT_EQ(Items.at(plant).ItemID, c.form);
    EXPECT_EQ(Items.at(plant).ItemGrowth, c.growth);
  }
}

TEST_F(PlantGrowthTest, DrinkingAPuddleDryRedrawsTheNineCellsAround) {
  Simulated();
  seed().GrowthWater = 1;  // a puddle 1 deep does not drown it
  GroundWater_Map.at(10, 10) = 0;
  SurfaceWater.at(10, 10) = 1;
  // -7 marks tiles that were not redrawn: the nine around (10, 10) must change and (12, 10) must
  // not.
  for (std::int16_t& tile : Background_Map.Cells()) tile = -7;
  const std::int32_t plant = world.Item(kSeed, 10, 10);
  modItem_Process_GrowthItem_Sim(plant);
  EXPECT_EQ(SurfaceWater.at(10, 10), 0);
  for (int x = 9; x <= 11; ++x) {
    for (int y = 9; y <= 11; ++y) EXPECT_NE(Background_Map.at(x, y, 0), -7) << x << "," << y;
  }
  EXPECT_EQ(Background_Map.at(12, 10, 0), -7);
}

TEST_F(PlantGrowthTest, SproutsLandAroundThePlantButNeverOffTheMap) {
  Simulated();
  seed().GrowthDelta = 100;
  seed().GrowthSproutItem = kSapling;
  seed().GrowthSproutChance = 50;
  {
    const std::int32_t plant = world.Item(kSeed, 20, 20);
    // 0.49 gives 49, under the chance of 50; r1 = 1 gives 20 - 3 + 6 = 23 and r2 = 0 gives 17.
    ScriptedRandom draws{0.49, 1.0, 0.0};  // sow, at x + 3 and y - 3
    modItem_Process_GrowthItem_Sim(plant);
    ASSERT_NE(MapItems.at(23, 17, 0), 0);
    EXPECT_EQ(Items.at(MapItems.at(23, 17, 0)).ItemID, kSapling);
    EXPECT_EQ(Items.at(plant).ItemID, kSeed);
  }
  const std::int32_t edge = world.Item(kSeed, 1, 1);
  ScriptedRandom draws{0.0, 0.0, 0.0};  // at (-2, -2)
  const auto inUse = [] {
    int n = 0;
    for (const ItemRecord& item : Items) n += item.ItemID != 0 ? 1 : 0;
    return n;
  };
  // The sprout would land off the map, so no pool slot is taken, yet the step goes on and counts
  // growth 1.
  const int before = inUse();
  modItem_Process_GrowthItem_Sim(edge);
  EXPECT_EQ(inUse(), before);
  EXPECT_EQ(Items.at(edge).ItemGrowth, 1);
}

TEST_F(PlantGrowthTest, TheSimulatedModelNeedsTheSimulationLayers) {
  seed().GrowthWater = 1;
  const std::int32_t plant = world.Item(kSeed, 10, 10);
  // Without Simulated the layers are unsized, so the step fails inside its guard, which returns
  // false and logs the error; the seed is untouched.
  EXPECT_FALSE(modItem_Process_GrowthItem_Sim(plant));
  EXPECT_EQ(Items.at(plant).ItemID, kSeed);
  EXPECT_TRUE(Logged(world, "Error_modItem_Process_GrowthItem_Sim : "));
}

TEST_F(PlantGrowthTest, TheSimulatedModelPrefersTheCycleFormOnFiftyFourInAHundred) {
  Simulated();
  seed().GrowthDelta = 1;
  seed().DynamicCycle = kShrub;
  // 0.53 gives 53, within 54, so the cycle form; 0.55 gives 55, so the growth form.
  for (const auto& [draw, form] : {std::pair{0.53, kShrub}, std::pair{0.55, kSapling}}) {
    const std::int32_t plant = world.Item(kSeed, 10, 10);
    ScriptedRandom draws{draw};
    EXPECT_TRUE(modItem_Process_GrowthItem_Sim(plant));
    EXPECT_EQ(Items.at(plant).ItemID, form) << draw;
    EXPECT_EQ(Items.at(plant).Quantity, 1);
    // Cleared so the next round's plant takes the cell.
    MapItems.at(10, 10, 0) = 0;
  }
}

TEST_F(PlantGrowthTest, ThePlantPassRemovesDeadPlantsAndShowsChangedOnesWithFreshCounters) {
  Simulated();
  seed().GrowthDelta = 100;
  // Depth 2 drowns the plants at x 10 and 12; depth 1 at x 14 only lets that plant count up.
  SurfaceWater.at(10, 10) = 2;
  SurfaceWater.at(12, 10) = 2;
  SurfaceWater.at(14, 10) = 1;
  const std::int32_t drowned = world.Item(kSeed, 10, 10);
  Items.at(drowned).ItemGrowth = 7;
  Items.at(drowned).DegradeCount = 3;
  const std::int32_t gone = world.Item(kSapling, 12, 10);  // dies into nothing
  const std::int32_t kept = world.Item(kSeed, 14, 10);
  Items.at(kept).ItemGrowth = 7;

  ItemPoolState.PlantsBusy = -1;  // a pass already running: this one is skipped
  modItem_Process_Plants();
  // The skipped call leaves PlantsBusy set, so it is cleared by hand before the real pass.
  EXPECT_EQ(Items.at(drowned).ItemID, kSeed);

  ItemPoolState.PlantsBusy = 0;
  modItem_Process_Plants();
  EXPECT_EQ(ItemPoolState.PlantsBusy, 0);
  // The drowned seed takes its dead form with fresh counters; the sapling, having no dead form,
  // leaves pool and map; the kept seed grows to 8, under 100, so it is not shown again and keeps
  // its counter.
  EXPECT_EQ(Items.at(drowned).ItemID, kDead);
  EXPECT_EQ(Items.at(drowned).ItemGrowth, 0);
  EXPECT_EQ(Items.at(drowned).DegradeCount, 0);
  EXPECT_EQ(Items.at(gone).ItemID, 0);
  EXPECT_EQ(MapItems.at(12, 10, 0), 0);
  EXPECT_EQ(Items.at(kept).ItemID, kSeed);
  EXPECT_NE(Items.at(kept).ItemGrowth, 0);
}

TEST_F(PlantGrowthTest, AFailingPlantPassLeavesTheNextFree) {
  seed().GrowthWater = 1;  // no simulation layers: each plant's step fails and is logged
  world.Item(kSeed, 10, 10);
  modItem_Process_Plants();
  // The flag is cleared even though every step failed.
  EXPECT_EQ(ItemPoolState.PlantsBusy, 0);
}

}  // namespace
