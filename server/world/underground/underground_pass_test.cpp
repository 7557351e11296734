/*
 * Tests the underground pass through its two entry points on the ViewTest world. The cases cover
 * island ore refilling, dug passages closing by chance, chosen surfaces wearing away, abandoned
 * items decaying and every view being resent. ScriptedRandom fixes the draws each call sees, so
 * each case picks a draw just above or at a threshold. Each test except the view test ends by
 * checking that no logged line contains "Error".
 */
#include "world/underground/underground_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

class UndergroundPassTest : public ViewTest {
 protected:
  // All elevation at 100, simulation rules off and the newbie island enabled (0). World_Busy is -1
  // while the pass runs, and TearDown sets it back to 0.
  void SetUp() override {
    for (auto& e : Elevation_Map.Cells()) e = 100;
    Settings.SIMRULES = 0;
    Settings.DISABLENEWBIEISLAND = 0;
    World_Busy = -1;
  }
  void TearDown() override { World_Busy = 0; }
  // Any logged line containing "Error" fails the test, with that line as the message.
  void NoErrors() const {
    for (const std::string& line : world.LogLines()) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
  }
};

// With a draw of 0.0 every walked island cell ends at exactly 1 unit. The 7 at (5, 6) drops to 1
// and the untouched (0, 0) rises from 0 to 1.
TEST_F(UndergroundPassTest, EveryIslandCellGetsOneUnitOfOre) {
  Mining_Map(5, 6).Amount = 7;
  ScriptedRandom draws{0.0};
  modWorld_Process_UnderGround();
  EXPECT_EQ(Mining_Map(5, 6).Amount, 1);
  EXPECT_EQ(Mining_Map(0, 0).Amount, 1);
  EXPECT_EQ(Mining_Map(40, 40).Amount, 0) << "the last row and column are not walked";
  NoErrors();
}

// One chance of a passage closing: where it lies, the draw given, and whether the dug marker must
// be cleared to 0.
struct CloseCase {
  const char* name;
  bool island;
  double draw;
  bool closes;
};

// The thresholds are strict. On the island 0.5 keeps the passage open and 0.51 closes it;
// elsewhere 0.9 keeps it and 0.96 closes it.
TEST_F(UndergroundPassTest, ADugPassageWithOreLeftClosesByChance) {
  const std::vector<CloseCase> cases = {
      {"island, above one half", true, 0.51, true},
      {"island, one half", true, 0.5, false},
      {"elsewhere, above 0.95", false, 0.96, true},
      {"elsewhere, below 0.95", false, 0.9, false},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // -1 disables the island, which gives the "elsewhere" threshold.
    Settings.DISABLENEWBIEISLAND = c.island ? 0 : -1;
    // Both maps are set again in each case, because a closed passage has been cleared to 0.
    Grass_Map(8, 8, 1) = 1;
    Mining_Map(8, 8).Amount = 3;
    ScriptedRandom draws{c.draw};
    modWorld_Process_UnderGround();
    EXPECT_EQ(Grass_Map(8, 8, 1), c.closes ? 0 : 1);
  }
  // Exhausted ore and ground dug to a chosen surface never close.
  Settings.DISABLENEWBIEISLAND = -1;
  Mining_Map(8, 8).Amount = 0;
  Grass_Map(8, 8, 1) = 1;
  Grass_Map(9, 9, 1) = 120;
  Mining_Map(9, 9).Amount = 3;
  // 0.99 is above the 0.95 threshold, so only the ore amount of 0 and the surface value 120 keep
  // these two open.
  ScriptedRandom draws{0.99};
  modWorld_Process_UnderGround();
  EXPECT_EQ(Grass_Map(8, 8, 1), 1);
  EXPECT_EQ(Grass_Map(9, 9, 1), 120);
  NoErrors();
}

TEST_F(UndergroundPassTest, AChosenSurfaceOnUnclaimedLandWearsAway) {
  Grass_Map(4, 4, 0) = 130;
  {
    ScriptedRandom draws{0.98};
    modWorld_Process_UnderGround();
    EXPECT_EQ(Grass_Map(4, 4, 0), 130);
  }
  ScriptedRandom draws{0.981};
  modWorld_Process_UnderGround();
  EXPECT_EQ(Grass_Map(4, 4, 0), 0);
  NoErrors();
}

struct DecayCase {
  const char* name;
  std::int16_t itemClass;
  bool ruins;
  std::int16_t owner;
  double draw;
  // The field after 0 means the item is removed from the map, not turned into garbage.
  std::int16_t after;  // ItemID afterwards; 0 = handed to the map removal, id kept
};

// Walls turn to ruins above 0.98 and not at it. Ruins, cave exits and other items go at 0.9995. A
// nonzero OwnerDegradeCount, plants and bridges hold even at 0.9999.
TEST_F(UndergroundPassTest, AbandonedItemsDecay) {
  constexpr std::int16_t kItem = 40;
  constexpr std::int16_t kRuins = 41;
  constexpr std::int16_t kGarbage = 42;
  world.Definition(kRuins);
  world.Definition(kGarbage);
  RuinsItemID = kRuins;
  GarbageItemID = kGarbage;
  const std::vector<DecayCase> cases = {
      {"a wall becomes ruins", ItemClassWall, false, 0, 0.99, kRuins},
      {"a wall holds on a poor draw", ItemClassWall, false, 0, 0.98, kItem},
      {"a wall still owned never decays", ItemClassWall, false, 1, 0.9999, kItem},
      {"ruins are removed", ItemClassNormal, true, 0, 0.9995, 0},
      {"a cave exit is removed", ItemClassCaveDown, false, 0, 0.9995, 0},
      {"other items become garbage", ItemClassNormal, false, 0, 0.9995, kGarbage},
      {"plants never do", ItemClassPlant, false, 0, 0.9999, kItem},
      {"nor bridges", ItemClassBridge, false, 0, 0.9999, kItem},
  };
  for (const DecayCase& c : cases) {
    SCOPED_TRACE(c.name);
    world.Definition(kItem).Class = c.itemClass;
    const std::int16_t id = c.ruins ? kRuins : kItem;
    const std::int32_t index = world.Item(id, 6, 7);
    Items(index).OwnerDegradeCount = c.owner;
    // Data1 = 9 tells the outcomes apart: ruins reset it to 0, garbage keeps it.
    Items(index).Data1 = 9;
    ScriptedRandom draws{c.draw};
    modWorld_Process_UnderGround_Helper1(index);
    if (c.after == 0) {
      EXPECT_EQ(Items(index).ItemID, 0) << "removed, never turned into garbage";
      EXPECT_EQ(MapItems(6, 7, 0), 0);
    } else {
      EXPECT_EQ(Items(index).ItemID, c.after);
      EXPECT_EQ(Items(index).Data1, c.after == kRuins ? 0 : 9) << "ruins start blank, garbage keeps its data";
    }
    // The next case places its item on the same cell, so the cell is emptied here.
    MapItems(6, 7, 0) = 0;
  }
  NoErrors();
}

TEST_F(UndergroundPassTest, EveryViewIsSentAgain) {
  world.Character(1, 1, 20, 20, 1);
  // Clear drops the setup messages, so the first message after the pass must be the start of a
  // full view.
  world.Clear();
  ScriptedRandom draws{0.0};
  modWorld_Process_UnderGround();
  const auto sent = world.SentTo(1);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), view_test::Start());
}

}  // namespace
