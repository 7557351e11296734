/*
 * Tests the nature pass on a small world where every cell is at elevation 115. A fern lives from
 * 110 to 120 and dies into a stalk, moss has only a low bound, and stone has no range. The cases
 * check that the bounds are inclusive, that underground items are untouched, and that each off
 * switch stops the pass. They also check that with USETERRAIN only plants are tested, against
 * terrain lists in place of elevation.
 */
#include "world/nature.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kFern = 10;   // lives from 110 to 120, dies into kStalk
constexpr std::int16_t kStalk = 11;
constexpr std::int16_t kMoss = 12;   // a low bound and no high one: lives nowhere, leaves nothing
constexpr std::int16_t kStone = 13;  // no range at all

class NatureTest : public ViewTest {
 protected:
  void SetUp() override {
    for (auto& e : Elevation_Map.Cells()) e = 115;
    ItemDef& fern = world.Definition(kFern);
    fern.Class = ItemClassPlant;
    fern.GrowthLowElevation = 110;
    fern.GrowthHighElevation = 120;
    fern.GrowthDeadItem = kStalk;
    world.Definition(kStalk);
    world.Definition(kMoss).GrowthLowElevation = 50;
    world.Definition(kStone);
    EarthRarityTotal = 10;  // a world with rare plants runs the pass
    // Three terrain lists give the terrain test terrains 1 and 2 to fill. TearDown shrinks them
    // back and clears EarthRarityTotal for the next test.
    TerrainItemLists.Redim(3, false);
  }
  void TearDown() override {
    EarthRarityTotal = 0;
    TerrainItemLists.Redim(0, false);
  }
  // Gives the item ID on the cell, or 0 when the cell points to no item, so a deleted item reads
  // 0.
  static std::int16_t On(int x, int y, int z = 0) {
    const std::int32_t i = MapItems(x, y, z);
    return i == 0 ? 0 : Items(i).ItemID;
  }
};

TEST_F(NatureTest, ItemsOutsideTheirElevationRangeWither) {
  // At 121 and 109 the fern turns into a stalk, while 120 and 110 keep it. Moss at 115 is above
  // its high bound of 0 and has no dead item, so it is deleted.
  const struct {
    int elevation;
    std::int16_t item, after;
  } cases[] = {
      {121, kFern, kStalk}, {120, kFern, kFern}, {110, kFern, kFern}, {109, kFern, kStalk},
      {115, kMoss, 0},      {115, kStone, kStone},
  };
  // Each case gets its own column on row 5, two apart.
  int x = 2;
  for (const auto& c : cases) {
    Elevation_Map(x, 5) = static_cast<std::uint8_t>(c.elevation);
    world.Item(c.item, x, 5);
    x += 2;
  }
  const std::int32_t under = world.Item(kMoss, 3, 7, 1);  // the underground is left alone
  modWorld_Process_Nature();
  x = 2;
  for (const auto& c : cases) {
    EXPECT_EQ(On(x, 5), c.after) << c.elevation << " " << c.item;
    x += 2;
  }
  // The same slot is still on the cell, so the pass neither changed nor removed it.
  EXPECT_EQ(MapItems(3, 7, 1), under);
}

TEST_F(NatureTest, TheOffSwitchesStopThePass) {
  const struct {
    const char* name;
    bool simRules, factionRules, noRareEarth;
  } cases[] = {
      {"SIMRULES", true, false, false},
      {"FACTIONRULES", false, true, false},
      {"no rare earth and no USETERRAIN", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings use -1 for on and 0 for off. Moss dies at any elevation, so finding it still in
    // place shows that the pass did not run.
    Settings.SIMRULES = c.simRules ? -1 : 0;
    Settings.FACTIONRULES = c.factionRules ? -1 : 0;
    EarthRarityTotal = c.noRareEarth ? 0 : 10;
    world.Item(kMoss, 4, 4);
    modWorld_Process_Nature();
    EXPECT_EQ(On(4, 4), kMoss);
  }
}

TEST_F(NatureTest, WithTerrainsAPlantLivesOnlyWhereItsTerrainListsIt) {
  // With EarthRarityTotal at 0, the pass would stop unless terrain is used, so this also shows
  // that USETERRAIN alone runs it.
  Settings.USETERRAIN = -1;
  EarthRarityTotal = 0;
  ItemDefs(kFern).Terrain = 1;
  ItemDefs(kMoss).Class = ItemClassPlant;
  ItemDefs(kMoss).Terrain = 2;  // listed nowhere: withers everywhere
  // Terrain 1 lists stone and then fern, so the scan finds the fern at entry 2. Terrain 2's list
  // is empty, so its scan ends at entry 1.
  TerrainItemLists.at(1).ItemID(1) = kStone;
  TerrainItemLists.at(1).ItemID(2) = kFern;
  Terrain_Map(3, 3) = 1;
  Terrain_Map(5, 3) = 2;
  Terrain_Map(7, 3) = 1;
  Elevation_Map(3, 3) = 200;  // elevation no longer counts
  world.Item(kFern, 3, 3);
  world.Item(kFern, 5, 3);
  world.Item(kMoss, 7, 3);
  world.Item(kStone, 9, 3);  // not a plant: never tested
  modWorld_Process_Nature();
  EXPECT_EQ(On(3, 3), kFern);
  EXPECT_EQ(On(5, 3), kStalk);
  EXPECT_EQ(On(7, 3), 0);
  EXPECT_EQ(On(9, 3), kStone);
}

}  // namespace
