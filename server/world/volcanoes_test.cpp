/*
 * Checks the volcano and lava passes on level ground of elevation 100, with ScriptedRandom fixing
 * each draw so that start directions, fire rolls, flow lives and spawns can be traced by hand. The
 * fixture sizes the tables and makes ashes the fire's degrade item. Flow builds expected records
 * so that whole entries can be compared.
 */
#include "world/volcanoes.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_spawns.h"
#include "testkit/scripted_random.h"
#include "world/stores/nature_store_images.h"
#include "world/stores/nature_stores.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kFire = 40;
constexpr std::int16_t kAshes = 41;
constexpr std::int16_t kTree = 42;

class VolcanoTest : public ViewTest {
 protected:
  void SetUp() override {
    // Level everywhere, so a lone flow can only move where a test lowers a cell.
    for (auto& e : Elevation_Map.Cells()) e = 100;
    Settings.MAXELEVATION = 250;
    // Five volcano entries and fifty flow entries, the sizes the growth tests count from.
    Volcanoes.Redim(5, false);
    LavaFlows.Redim(50, false);
    MonsterSpawns.Redim(20, false);
    // The fire's remains, which a flow deletes rather than burns.
    world.Definition(kFire).DegradeItem = kAshes;
    world.Definition(kAshes);
    world.Definition(kTree);
    FireItemID = kFire;
  }
  void TearDown() override {
    // Resets the shared globals so later tests start without a fire item or spawns.
    FireItemID = 0;
    MonsterSpawns.Redim(-1, false);
  }
  // An in-use record for comparing whole entries with EXPECT_EQ.
  static VolcanoRecord Flow(int x, int y, int life) {
    VolcanoRecord r;
    r.InUse = -1;
    r.Xpos = static_cast<std::int16_t>(x);
    r.Ypos = static_cast<std::int16_t>(y);
    r.Life = static_cast<std::int16_t>(life);
    return r;
  }
  static int FlowsInUse() {
    int n = 0;
    for (int i = LavaFlows.Lower(); i <= LavaFlows.Upper(); ++i) n += LavaFlows.at(i).InUse != 0;
    return n;
  }
  static std::int16_t ItemOn(int x, int y) {
    const std::int32_t i = MapItems(x, y, 0);
    return i == 0 ? 0 : Items(i).ItemID;
  }
};

TEST_F(VolcanoTest, ASixthVolcanoGrowsTheTableByFiveAndTakesEntrySix) {
  // Fills entries 1 to 5, so the sixth call finds no free entry.
  for (int i = 1; i <= 5; ++i) modWorld_Add_Volcano(static_cast<std::int16_t>(i), 3, 9);
  modWorld_Add_Volcano(20, 21, 7);
  ASSERT_EQ(Volcanoes.Upper(), 10);
  EXPECT_EQ(Volcanoes.at(5).Xpos, 5);
  EXPECT_EQ(Volcanoes.at(6), Flow(20, 21, 7));
  // A freed entry is reused from the lowest index.
  Volcanoes.at(2).InUse = 0;
  modWorld_Add_Volcano(30, 30, 4);
  EXPECT_EQ(Volcanoes.at(2).Xpos, 30);
}

TEST_F(VolcanoTest, AVolcanoOfLifeOneStartsOneFlowAndIsFreed) {
  modWorld_Add_Volcano(10, 12, 1);
  // 0.5 x 10 + 20 gives the new flow a life of 25.
  ScriptedRandom draws{0.5};  // life 25
  modWorld_Process_Volcano();
  // Life 1 drops to 0 after its one flow, freeing the volcano on the same pass.
  EXPECT_EQ(Volcanoes.at(1).InUse, 0);
  ASSERT_EQ(FlowsInUse(), 1);
  EXPECT_EQ(LavaFlows.at(1), Flow(10, 12, 25));
  EXPECT_EQ(Grass_Map(10, 12, 0), kLavaSurface);
  EXPECT_EQ(modWorld_Is_Lava_There(10, 12), 1);
}

TEST_F(VolcanoTest, ALoneFlowOnFlatGroundStaysAndStillAges) {
  LavaFlows.at(1) = Flow(10, 10, 3);
  Grass_Map(10, 10, 0) = kLavaSurface;
  // Whatever start the draw 0.3 gives, no neighbour lies below 100, so nothing moves.
  ScriptedRandom draws{0.3};
  modWorld_Process_Lava();
  // The flow still loses a life point although it stayed put.
  EXPECT_EQ(LavaFlows.at(1), Flow(10, 10, 2));
  EXPECT_EQ(Grass_Map(10, 10, 0), kLavaSurface);
}

TEST_F(VolcanoTest, AFlowRunsDownhillBurningWhatItMeetsAndLeavesCooledLava) {
  LavaFlows.at(1) = Flow(10, 10, 3);
  Grass_Map(10, 10, 0) = kLavaSurface;
  // One below the flow's cell, so a lone flow may enter it.
  Elevation_Map(11, 10) = 99;  // east, keypad 6
  world.Item(kTree, 11, 10);
  world.Item(kTree, 10, 10);
  // start at keypad 6, then a fire roll above 0.8 on the cell left behind
  ScriptedRandom draws{5.0 / 8, 0.9};
  world.Clear();
  modWorld_Process_Lava();
  EXPECT_EQ(LavaFlows.at(1), Flow(11, 10, 2));
  EXPECT_EQ(Grass_Map(10, 10, 0), kCooledLavaSurface);
  EXPECT_EQ(Grass_Map(11, 10, 0), kLavaSurface);
  // The 0.9 roll burnt the tree on the cell left behind; the flow burnt the tree on the cell it
  // entered.
  EXPECT_EQ(ItemOn(10, 10), kFire);
  EXPECT_EQ(ItemOn(11, 10), kFire);
  const std::vector<std::string> log = world.LogLines();
  // Two trees replaced by fire give a toll of 2 in a single log line.
  EXPECT_NE(std::find(log.begin(), log.end(), "Lava destroyed 2 item(s)"), log.end());

  // Burnt-out fire in the way is cleared (by the map's delete), not burnt again.
  Elevation_Map(12, 10) = 98;
  world.Item(kAshes, 12, 10);
  // East again, to the lower (12, 10); 0.1 sets no fire on the cell left behind.
  ScriptedRandom again{5.0 / 8, 0.1};
  modWorld_Process_Lava();
  // Life 2 falls to 1 on the second pass.
  EXPECT_EQ(LavaFlows.at(1), Flow(12, 10, 1));
  EXPECT_NE(ItemOn(12, 10), kFire);
}

TEST_F(VolcanoTest, FlowsSharingACellMayClimbAndTheCellKeepsItsLavaUntilTheLastLeaves) {
  for (int i = 1; i <= 3; ++i) LavaFlows.at(i) = Flow(10, 10, 5);
  Grass_Map(10, 10, 0) = kLavaSurface;
  Elevation_Map(11, 10) = 101;  // one step up: within reach of three flows (limit 102)
  ScriptedRandom draws{5.0 / 8};
  modWorld_Process_Lava();
  // The first saw two others (limit 102) and climbed; the second then one
  // other (limit 101): not the step up, but the next level neighbour (keypad
  // 7); the third, alone now, only runs downhill and stays.
  EXPECT_EQ(LavaFlows.at(1), Flow(11, 10, 4));
  EXPECT_EQ(LavaFlows.at(2), Flow(9, 9, 4));
  EXPECT_EQ(LavaFlows.at(3), Flow(10, 10, 4));
  // The third flow never left, so the cell is still lava.
  EXPECT_EQ(Grass_Map(10, 10, 0), kLavaSurface);
}

TEST_F(VolcanoTest, ACoolingFlowRaisesItsCellAndSometimesLeavesALavaMonsterSpawn) {
  struct Case {
    const char* name;
    double spawnRoll;
    int spawns;
  };
  // Only a roll strictly below 0.1 spawns, so 0.1 itself leaves none.
  for (const Case c : {Case{"a roll of 0.1 leaves none", 0.1, 0}, Case{"below 0.1 one", 0.05, 1}}) {
    SCOPED_TRACE(c.name);
    // Fresh spawn entries for each case, so the counts stay apart.
    MonsterSpawns.Redim(20, false);
    // Life 0, so the pass cools the flow at once instead of moving it.
    LavaFlows.at(1) = Flow(10, 10, 0);
    Elevation_Map(10, 10) = 100;
    ScriptedRandom draws{c.spawnRoll, 0.6};  // the spawn roll, then the kind: 767 + 2
    modWorld_Process_Lava();
    EXPECT_EQ(LavaFlows.at(1).InUse, 0);
    EXPECT_EQ(Grass_Map(10, 10, 0), kCooledLavaSurface);
    // Cooling raises the ground by one.
    EXPECT_EQ(Elevation_Map(10, 10), 101);
    int spawns = 0;
    for (int i = MonsterSpawns.Lower(); i <= MonsterSpawns.Upper(); ++i) {
      const MonsterSpawnRecord& s = MonsterSpawns.at(i);
      if (s.Active == 0) continue;
      ++spawns;
      // 767 + floor(0.6 x 4) = 769.
      EXPECT_EQ(s.MonsterNo, 769);
      EXPECT_EQ(s.Xpos, 10);
      EXPECT_EQ(s.SpawnTime, 10);
    }
    EXPECT_EQ(spawns, c.spawns);
  }
}

TEST_F(VolcanoTest, TheTablesRoundTripThroughTheirFilesWithTheLifeAtOffsetSix) {
  modWorld_Add_Volcano(7, 8, 300);
  // Growing the flows past 50 checks that reading the image restores the larger bound.
  LavaFlows.Redim(51, true);
  LavaFlows.at(51) = Flow(3, 4, 22);
  const std::vector<std::uint8_t> volcanoes = Volcanoes_Image();
  const std::vector<std::uint8_t> lava = LavaFlows_Image();
  // Four bytes before the records, then one fixed-size record for each of the five entries.
  ASSERT_EQ(volcanoes.size(), 4 + 5 * kVolcanoRecordSize);
  // The life is stored low byte first: 300 is 44 + 1 x 256.
  EXPECT_EQ(volcanoes[4 + 6], 300 % 256);
  EXPECT_EQ(volcanoes[4 + 7], 300 / 256);
  // Shrinks the tables back, so the reads must rebuild them.
  Volcanoes.Redim(5, false);
  LavaFlows.Redim(50, false);
  Read_Volcanoes_Image(volcanoes);
  Read_LavaFlows_Image(lava);
  EXPECT_EQ(Volcanoes.at(1), Flow(7, 8, 300));
  ASSERT_EQ(LavaFlows.Upper(), 51);
  EXPECT_EQ(LavaFlows.at(51), Flow(3, 4, 22));
}

}  // namespace
