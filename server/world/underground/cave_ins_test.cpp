/*
 * Checks the cave-in rules on the 3 x 3 block round (10, 10): which blocks fall, whom a collapse
 * hurts or warns, and the range of the damage. ScriptedRandom fixes the draws, and its last value
 * serves every later one. The first draw decides whether the block holds, and the draws after it
 * decide, cell by cell, whether each one collapses. The cells are taken in the same i-then-j order
 * that Open fills.
 */
#include "world/underground/cave_ins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

constexpr int kBrace = 77;

class CaveInTest : public ViewTest {
 protected:
  void SetUp() override {
    // Hazard 3 and a brace surface of 77 apply unless a case sets its own; every elevation cell
    // starts at 100.
    Settings.MININGHAZARD = 3;
    Settings.MININGBRACESURFACE = kBrace;
    for (auto& e : Elevation_Map.Cells()) e = 100;
  }
  // Opens the first count cells of the block around (10, 10), in the order the test walks them.
  static void Open(int count) {
    int n = 0;
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) {
        if (n++ < count) Grass_Map(10 + i, 10 + j, 1) = 1;
      }
    }
  }
  static int OpenCells() {
    int n = 0;
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) n += Grass_Map(10 + i, 10 + j, 1) != 0;
    }
    return n;
  }
};

struct BlockCase {
  const char* name;
  int hazard;
  int open;
  bool brace = false;
  bool wall = false;
  double draw = 0.0;
  // True when the check should close every open cell of the block, false when it should leave the
  // count unchanged.
  bool falls;
};

TEST_F(CaveInTest, ABlockFallsOnlyWithMoreOpenCellsThanTheHazardAndNothingHoldingIt) {
  // A draw of 0 collapses every cell of a falling block; 0.76 lies just above the 0.75 at which a
  // block holds.
  const std::vector<BlockCase> cases = {
      {"no hazard, no cave-ins", 0, 9, false, false, 0.0, false},
      {"four open against three falls", 3, 4, false, false, 0.0, true},
      {"three open against three holds", 3, 3, false, false, 0.0, false},
      {"a brace holds the block", 3, 9, true, false, 0.0, false},
      {"a wall holds the block", 3, 9, false, true, 0.0, false},
      {"a lucky draw holds it for now", 3, 9, false, false, 0.76, false},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both levels' grass and the item at (11, 11) are cleared, so no case inherits the block of
    // the one before.
    for (auto& g : Grass_Map.Cells()) g = 0;
    MapItems(11, 11, 1) = 0;
    Settings.MININGHAZARD = static_cast<std::int16_t>(c.hazard);
    Open(c.open);
    // The brace at (11, 11), the last cell walked, also counts as open, but it still holds the
    // block.
    if (c.brace) Grass_Map(11, 11, 1) = kBrace;
    if (c.wall) {
      world.Definition(30).Class = ItemClassWall;
      world.Item(30, 11, 11, 1);
    }
    const int before = OpenCells();
    ScriptedRandom draws{c.draw};
    modWorld_Check_CaveIn(10, 10);
    // With draw 0 all nine cells collapse, so a fallen block leaves no open cell.
    EXPECT_EQ(OpenCells(), c.falls ? 0 : before);
  }
  // No line logged during the cases may carry Error.
  for (const std::string& line : world.LogLines()) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
}

TEST_F(CaveInTest, APlayerCaughtInsideIsHurtAndOneBesideIsWarned) {
  Open(9);
  PlayerRecord& caught = world.Character(1, 1, 9, 9, 1);
  world.Character(2, 2, 11, 11, 1);
  caught.Life = 100;
  // The block falls, the first cell collapses; every later draw is 0.97: the
  // other cells hold and the hit is a heavy one.
  ScriptedRandom draws{0.0, 0.0, 0.97};
  modWorld_Check_CaveIn(10, 10);
  EXPECT_EQ(Grass_Map(9, 9, 1), 0);
  // (11, 11) drew 0.97: 97 is not below 50, so the cell holds and its player is only warned.
  EXPECT_EQ(Grass_Map(11, 11, 1), 1);
  EXPECT_EQ(caught.Life, 100 - 69);
  const std::vector<Said> toCaught = TextsTo(world, 1);
  EXPECT_NE(std::find(toCaught.begin(), toCaught.end(), Told("You have been caved in and suffer 69 damage!!!", 3)),
            toCaught.end());
  const std::vector<Said> toNeighbour = TextsTo(world, 2);
  EXPECT_NE(std::find(toNeighbour.begin(), toNeighbour.end(), Told("Cave in!!!", 7)), toNeighbour.end());
}

TEST_F(CaveInTest, TheDamageStaysWithinItsRange) {
  struct Hit {
    double draw;
    int damage;
  };
  // 0.0 gives the least damage, 10. At 0.9, 28 stays under the 0.95 redraw. At 0.999, 69.96 rounds
  // to 70, the most.
  for (const Hit& h : {Hit{0.0, 10}, Hit{0.9, 28}, Hit{0.999, 70}}) {
    SCOPED_TRACE(h.draw);
    world.Clear();
    for (auto& g : Grass_Map.Cells()) g = 0;
    Open(9);
    PlayerRecord& caught = world.Character(1, 1, 9, 9, 1);
    caught.Life = 200;
    ScriptedRandom draws{0.0, 0.0, h.draw};
    modWorld_Check_CaveIn(10, 10);
    EXPECT_EQ(caught.Life, 200 - h.damage);
  }
}

}  // namespace
