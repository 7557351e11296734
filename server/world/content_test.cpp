/*
 * Exercises content placement on a small test world: which ids the content list admits, the
 * item-pool reservation and its log line, where clusters may land, the terrain pass and its
 * weighted draw, and the rare-plant pass with its target and give-up rule. Random draws come from
 * a ScriptedRandom, either one fixed value or a long scripted sequence, so every placement is
 * repeatable. Fixtures clear the global item lists and terrain tables they fill, since those
 * outlive a single test.
 */
#include "world/content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log/program_folder.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kPebble = 10;  // earth
constexpr std::int16_t kFern = 11;    // forest
constexpr std::int16_t kOrchid = 12;  // rare plant

// Draws from a fixed little generator, so a scan over many blocks is repeatable.
void Push_Draws(ScriptedRandom& draws, int count) {
  // The seed is fixed, so every test that calls this gets the same sequence.
  std::uint32_t state = 12345;
  for (int i = 0; i < count; ++i) {
    // A linear congruential step modulo 2^32 through unsigned wrap-around; bits 8 to 23 are kept
    // and scaled by 1/65536, so each draw lies in [0, 65535/65536].
    state = state * 1103515245u + 12345u;
    draws.Push(static_cast<double>((state >> 8) & 0xFFFF) / 65536.0);
  }
}

class ContentTest : public ViewTest {
 protected:
  // Gives the three ids the definitions the passes read: a class of 2 for the pebble, the forest
  // flag for the fern and a rarity of 50 for the orchid. The earth list holds the pebble twice,
  // the forest list only the fern.
  void SetUp() override {
    // Item definitions another test read leave their lists behind.
    TearDown();
    world.Definition(kPebble).Class = 2;
    world.Definition(kFern).Forest = -1;
    world.Definition(kOrchid).Rarity = 50;
    EarthItems = {kPebble, kPebble};
    ForestItems = {kFern};
  }
  // Also called at the start of SetUp, so the global lists are empty both before and after each
  // test.
  void TearDown() override {
    EarthItems.clear();
    ForestItems.clear();
    RareEarthItems.clear();
    EarthRarityTotal = 0;
  }
  // Counts ground-level cells (z = 0) in the inclusive rectangle whose map item has the given id;
  // a cell entry of 0 means no item. The defaults cover 0..40 both ways.
  static int Count(std::int16_t id, int x1 = 0, int y1 = 0, int x2 = 40, int y2 = 40) {
    int n = 0;
    for (int x = x1; x <= x2; ++x) {
      for (int y = y1; y <= y2; ++y) {
        const std::int32_t i = MapItems(x, y, 0);
        n += i != 0 && Items(i).ItemID == id;
      }
    }
    return n;
  }
};

TEST_F(ContentTest, TheContentListDecidesWhatMayBeScattered) {
  EXPECT_EQ(modWorld_Is_ContentItem(kPebble), -1);  // an empty list takes everything
  // From here only the fern is listed, with zero entries around it, so the pebble is refused with
  // 0.
  Settings.ContentItems = {0, kFern, 0, 0};
  EXPECT_EQ(modWorld_Is_ContentItem(kFern), -1);
  EXPECT_EQ(modWorld_Is_ContentItem(kPebble), 0);
}

TEST_F(ContentTest, ThePoolIsReservedOnceAndLogged) {
  // The reservation is measured as the growth of Items.Upper(), and the same 5288 must appear in
  // the log line.
  const int before = Items.Upper();
  ScriptedRandom draws{0.6};  // no block gets anything
  modWorld_Add_Content();
  // 64 blocks: 160 + 128 + 5000
  EXPECT_EQ(Items.Upper(), before + 5288);
  const std::vector<std::string> log = world.LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "ItemContent~5288"), log.end());
}

TEST_F(ContentTest, ClustersLieOnDryEmptyLandAndNeverAroundAPlotCorner) {
  Land_Owner_Map.at(0, 0).OwnerUUID = -1;  // cells 0..19 both ways
  // A strip of surface water at y = 12 across x 25..30; none of those cells may take a cluster
  // item.
  for (int x = 25; x <= 30; ++x) SurfaceWater(x, 12) = 3;
  ScriptedRandom draws;
  // A long repeatable sequence, so clusters really land somewhere and the checks below are not
  // vacuous.
  Push_Draws(draws, 200000);
  modWorld_Add_Content();
  EXPECT_GT(Count(kPebble), 0);
  EXPECT_EQ(Count(kPebble, 0, 0, 19, 19), 0);
  for (int x = 25; x <= 30; ++x) EXPECT_EQ(MapItems(x, 12, 0), 0);
}

// With a content list naming only the fern, the pebble fails modWorld_Is_ContentItem, and no
// pebble reaches the map although the earth list holds it.
TEST_F(ContentTest, AListWithoutTheEarthItemsPlacesNoEarth) {
  Settings.ContentItems = {0, kFern, 0};
  ScriptedRandom draws;
  Push_Draws(draws, 200000);
  modWorld_Add_Content();
  EXPECT_EQ(Count(kPebble), 0);
}

// With the forest list emptied and a draw of 0.995, the test expects an error line from the pass
// ending in stage= 4.
TEST_F(ContentTest, AnEmptyForestListEndsThePassAtItsStage) {
  ForestItems.clear();
  ScriptedRandom draws{0.995};  // a forest block at once
  modWorld_Add_Content();
  const std::vector<std::string> log = world.LogLines();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind("Error_modWorld_Add_Content : ", 0) == 0 && l.ends_with(" : stage= 4");
  }));
}

// Terrain 1 covers x < 20 and terrain 2 the rest. Both lists hold only the pebble, with weight 5
// equal to the total, so any draw picks it. A chance of 0 must leave terrain 1 bare, while 101 on
// terrain 2 must let some pebbles through.
TEST_F(ContentTest, TerrainContentFollowsTheTerrainsChance) {
  Settings.TerrainTypes[1].ContentChance = 0;
  Settings.TerrainTypes[2].ContentChance = 101;
  TerrainItemLists.Redim(2, false);
  TerrainItemWeights.Redim(2, false);
  for (const int t : {1, 2}) {
    TerrainItemLists.at(t).Count = 1;
    TerrainItemLists.at(t).ItemID(1) = kPebble;
    TerrainItemLists.at(t).Weight(1) = 5;
    TerrainItemLists.at(t).MaxCopies(1) = 3;
    TerrainItemLists.at(t).Spread(1) = 4;
    TerrainItemWeights.at(t) = 5;
  }
  for (int x = 0; x <= 40; ++x) {
    for (int y = 0; y <= 40; ++y) Terrain_Map(x, y) = x < 20 ? 1 : 2;
  }
  ScriptedRandom draws;
  Push_Draws(draws, 100000);
  modWorld_Add_Content_Terrain();
  EXPECT_EQ(Count(kPebble, 0, 0, 19, 40), 0);
  EXPECT_GT(Count(kPebble, 20, 0, 40, 40), 0);
  // The terrain tables are global, so they are shrunk back for the tests that follow.
  TerrainItemLists.Redim(0, false);
  TerrainItemWeights.Redim(0, false);
}

TEST_F(ContentTest, TheTerrainItemIsDrawnByWeight) {
  TerrainItemLists.Redim(1, false);
  TerrainItemWeights.Redim(1, false);
  TerrainItemLists.at(1).Count = 2;
  TerrainItemLists.at(1).Weight(1) = 3;
  TerrainItemLists.at(1).Weight(2) = 7;
  TerrainItemWeights.at(1) = 10;
  const struct {
    double draw;
    std::int16_t entry;
  } cases[] = {{0.0, 1}, {0.3, 1}, {0.31, 1}, {0.36, 2}, {0.99, 2}};
  for (const auto& c : cases) {
    ScriptedRandom draws{c.draw};
    EXPECT_EQ(modWorld_Get_Terrain_Item(1), c.entry) << c.draw;
  }
  TerrainItemLists.at(1).Weight(2) = 0;  // weights short of the total: none
  // The weights now sum to 3 of 10, so a draw of 0.9 runs past every entry and yields 0.
  ScriptedRandom draws{0.9};
  EXPECT_EQ(modWorld_Get_Terrain_Item(1), 0);
  TerrainItemLists.Redim(0, false);
  TerrainItemWeights.Redim(0, false);
}

// Every parcel is made plot land, so no cell can take the orchid. The pass must keep drawing up to
// the limit and then give up with a warning naming item 12.
TEST_F(ContentTest, RarePlantsGiveUpWithAWarningWhenNoLandIsLeft) {
  RareEarthItems = {kOrchid};
  EarthRarityTotal = 50;
  for (auto& parcel : Land_Owner_Map.Cells()) parcel.OwnerUUID = -1;
  ScriptedRandom draws{0.5};
  modWorld_Add_Rare_Plants();
  EXPECT_EQ(Count(kOrchid), 0);
  // At least two draws are spent per attempt, hence twice kRarePlantDrawLimit.
  EXPECT_GE(draws.Used(), 2u * kRarePlantDrawLimit);
  const std::vector<std::string> log = world.LogLines();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind("Warning: modWorld_Add_Rare_Plants found no land for item 12", 0) == 0;
  }));
}

// Uses ViewTest(1000) and clears the rare-item globals after each test.
class RarePlantTest : public ViewTest {
 public:
  RarePlantTest() : ViewTest(1000) {}
  void TearDown() override {
    RareEarthItems.clear();
    EarthRarityTotal = 0;
  }
};

// A cluster's draws: its centre, its size (20 + 20 r) and n spots laid out
// on distinct cells of the 10 x 10 square around the centre.
void Cluster(ScriptedRandom& draws, double centre, double size, int n) {
  // The centre value is pushed twice, one draw per coordinate.
  draws.Push(centre);
  draws.Push(centre);
  draws.Push(size);
  for (int j = 0; j < n; ++j) {
    // Spot j takes column j % 10 and row j / 10, nudged by 0.01 to stay inside its tenth: j = 13
    // gives 0.31 and 0.11. Up to 100 spots therefore never share a cell.
    draws.Push((j % 10) / 10.0 + 0.01);
    draws.Push((j / 10) / 10.0 + 0.01);
  }
}

TEST_F(RarePlantTest, ARarityOfFiftyOnAThousandCellMapAimsAtFifty) {
  world.Definition(kOrchid).Rarity = 50;
  RareEarthItems = {kOrchid};
  EarthRarityTotal = 50;
  ScriptedRandom draws;
  Cluster(draws, 0.5, 0.0, 20);  // 20
  Cluster(draws, 0.3, 0.5, 30);  // 50: not past the target yet
  Cluster(draws, 0.7, 0.0, 20);  // 70
  Cluster(draws, 0.1, 0.0, 20);  // never drawn
  modWorld_Add_Rare_Plants();
  int placed = 0;
  for (const std::int32_t i : MapItems.Cells()) placed += i != 0 && Items(i).ItemID == kOrchid;
  // The pass stops only once the running count is past the target of 50. Reaching exactly 50 after
  // the second cluster does not stop it, the third takes the count to 70, and the fourth is never
  // started.
  EXPECT_EQ(placed, 70);
}

// Runs the full pass with item definitions read from the shipped item.ini, and resets the item
// lists and terrain tables afterwards.
class DemoContentTest : public ViewTest {
 public:
  DemoContentTest() : ViewTest(200) {}
  void TearDown() override {
    ItemLists = ItemDefLists{};
    TerrainItemLists.Redim(0, false);
    TerrainItemWeights.Redim(0, false);
  }
};

TEST_F(DemoContentTest, ANewDemoWorldGetsItsContent) {
  namespace fs = std::filesystem;
  // The item file is copied next to the program so modItem_Init(0) loads it.
  fs::copy_file(fs::path(TM_SOURCE_DIR) / "content" / "item.ini", ProgramPath("item.ini"),
                fs::copy_options::overwrite_existing);
  ASSERT_TRUE(modItem_Init(0));
  ScriptedRandom draws;
  Push_Draws(draws, 400000);
  modWorld_Add_Content();
  int placed = 0;
  for (const std::int32_t i : MapItems.Cells()) placed += i != 0;
  // More than 100 occupied cells and no log line starting with Error are expected.
  EXPECT_GT(placed, 100);
  const std::vector<std::string> log = world.LogLines();
  EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.rfind("Error", 0) == 0; }));
}

}  // namespace
