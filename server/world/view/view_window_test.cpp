/*
 * Tests the three window senders against the SmallWorld fixture. Expected messages are built with
 * the view_test helpers and compared with the exact sequence world.SentTo records for a
 * connection. SendMapTest paints every surface cell with a tile that encodes its coordinates, so a
 * decoded map block shows which cells were cut out. Most tests are tables, and each row calls
 * world.Clear so that only that row's messages are compared.
 */
#include "world/view/view_window.h"

#include <gtest/gtest.h>

#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/item_pool.h"
#include "monsters/monster_defs.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "players/player_view.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

// Every surface cell shows a tile that names it, so a map block tells where it was cut.
std::int16_t TileOf(int x, int y) { return static_cast<std::int16_t>(x * 100 + y); }

// The fixture paints cells 0 to 40 inclusive on level 0 before each test. Tile 2014 marks cell
// (20, 14), because TileOf gives x times 100 plus y.
class SendMapTest : public ViewTest {
 protected:
  void SetUp() override {
    for (int x = 0; x <= 40; ++x) {
      for (int y = 0; y <= 40; ++y) Background_Map.at(x, y, 0) = TileOf(x, y);
    }
  }

  // The block a viewer at (x, y) with the window offsets of slot should get.
  Bytes Block(int x, int y, int z, const PlayerRecord& v) {
    // Repeats the sender's loop over the same ViewX1..ViewY2 bounds, so the expected block follows
    // the viewer's offsets. Off-map cells are skipped rather than written.
    clsPktMapData m;
    for (int i = v.ViewX1; i <= v.ViewX2; ++i) {
      for (int j = v.ViewY1; j <= v.ViewY2; ++j) {
        if (Map_Check(x + i, y + j, z) != 0) m.SetMap(Background_Map.at(x + i, y + j, z), i - v.ViewX1, j - v.ViewY1);
      }
    }
    m.SetPos(x, y, z);
    return m.GetData();
  }
};

// The viewer at (20, 20) has columns 13 to 27 and rows 14 to 26. Friend at (15, 16) lands at
// column 2, row 2, with its item after it. The lone item at (22, 14) lands at column 9, row 0, and
// the monster at (25, 24) at column 12, row 10.
TEST_F(SendMapTest, WholeWindowGoesOutColumnByColumnBetweenStartAndStop) {
  PlayerRecord& me = world.Character(1, 1, 20, 20, 0, "Viewer");  // window x 13..27, y 14..26
  world.Character(2, 2, 15, 16, 0, "Friend");
  world.Monster(3, 7, 25, 24);
  const std::int32_t underFriend = world.Item(5, 15, 16);
  const std::int32_t alone = world.Item(6, 22, 14);
  world.Item(6, 28, 20);  // one column beyond the window

  modWorld_Send_Map(1, 20, 20, 0);

  const std::vector<Bytes> expected = {Start(),
                                       Figure(2, "Friend", 2, 2),
                                       ItemOnMap(underFriend, 5, 2, 2),
                                       Figure(1, "Viewer", 7, 6),
                                       ItemOnMap(alone, 6, 9, 0),
                                       MonsterFigure(3, 7, 12, 10),
                                       Block(20, 20, 0, me),
                                       Stop()};
  EXPECT_EQ(world.SentTo(1), expected);
  // Check byte and checksum must be -1 on every recorded message, not only on those sent to
  // connection 1.
  for (const SentMessage& m : world.sent) EXPECT_TRUE(m.checkByte == -1 && m.checksum == -1);
}

// Each of the nine offsets gives a window 15 columns wide and 13 rows tall, since x2 - x1 is 14
// and y2 - y1 is 12. Offset 5 centres it on the character.
TEST_F(SendMapTest, EachViewOffsetCutsItsWindowAndLeavesTheBlocksRightHalfEmpty) {
  const struct {
    std::int16_t offset, x1, x2, y1, y2;
  } table[] = {{1, -13, 1, -1, 11}, {2, -7, 7, -1, 11},  {3, -1, 13, -1, 11}, {4, -13, 1, -6, 6}, {5, -7, 7, -6, 6},
               {6, -1, 13, -6, 6},  {7, -13, 1, -11, 1}, {8, -7, 7, -11, 1},  {9, -1, 13, -11, 1}};
  PlayerRecord& me = world.Character(1, 1, 20, 20);
  for (const auto& row : table) {
    SCOPED_TRACE(row.offset);
    me.ViewOffset = row.offset;
    // modPlayer_View_Change recomputes ViewX1..ViewY2 from ViewOffset. The sender only reads those
    // bounds.
    modPlayer_View_Change(1);
    EXPECT_EQ((std::array<int, 4>{me.ViewX1, me.ViewX2, me.ViewY1, me.ViewY2}),
              (std::array<int, 4>{row.x1, row.x2, row.y1, row.y2}));
    world.Clear();
    modWorld_Send_Map(1, 20, 20, 0);
    const std::vector<Bytes> got = world.SentTo(1);
    // The viewer is the only figure here, so exactly four messages are expected.
    ASSERT_EQ(got.size(), 4u);  // start, the viewer himself, block, stop
    clsPktMapData block;
    block.SetData(got[2]);
    // For offset 1, block cell (0, 0) must hold TileOf(7, 19) = 719, and cell (14, 12) must hold
    // TileOf(21, 31) = 2131.
    EXPECT_EQ(block.GetMap(0, 0), TileOf(20 + row.x1, 20 + row.y1));
    EXPECT_EQ(block.GetMap(14, 12), TileOf(20 + row.x2, 20 + row.y2));
    // The block has room beyond the window's 15 columns, and columns 15 to 29 must stay 0.
    for (int c = 15; c <= 29; ++c) EXPECT_EQ(block.GetMap(c, 0), 0);
    // The viewer's own cell sits at minus the low bounds. For offset 1 that is column 13, row 1.
    EXPECT_EQ(got[1], Figure(1, "Walker", -row.x1, -row.y1));
  }
}

TEST_F(SendMapTest, CellsOffTheMapAreTileZeroWithoutFiguresOrItems) {
  // Near the corner, columns 0 to 3 and rows 0 to 2 of the window fall off the map. The monster at
  // (5, 5) lands at column 9, row 8.
  PlayerRecord& me = world.Character(1, 1, 3, 3);  // window x -4..10, y -3..9
  world.Monster(2, 1, 5, 5);
  Presence_Map.at(0, 2, 0) = 3;  // the outer ring is never part of the map
  // Cell (2, 0) lies on the outer ring, so this item is never sent either.
  world.Item(5, 2, 0);

  modWorld_Send_Map(1, 3, 3, 0);

  EXPECT_EQ(world.SentTo(1), (std::vector<Bytes>{Start(), Figure(1, "Walker", 7, 6), MonsterFigure(2, 1, 9, 8),
                                                 Block(3, 3, 0, me), Stop()}));
  clsPktMapData block;
  block.SetData(world.SentTo(1)[3]);
  // Block column 4, row 3 is cell (0, 0), which is off the map and holds 0. Column 5, row 4 is
  // cell (1, 1), the first cell on the map.
  EXPECT_EQ(block.GetMap(4, 3), 0);  // cell (0, 0)
  EXPECT_EQ(block.GetMap(5, 4), TileOf(1, 1));
}

// A centre at x 0 or at y 40 fails the map check for a 40-cell world, just as a missing connection
// does.
TEST_F(SendMapTest, NothingIsSentWithoutAConnectionOrOffTheMap) {
  world.Character(1, 1, 20, 20);
  modWorld_Send_Map(NoConnection, 20, 20, 0);
  modWorld_Send_Map(1, 0, 20, 0);
  modWorld_Send_Map(1, 20, 40, 0);
  EXPECT_TRUE(world.sent.empty());
}

TEST_F(SendMapTest, AWarpAsksForTheBigView) {
  world.Character(1, 1, 20, 20);
  modWorld_Send_Map(1, 20, 20, -1);
  EXPECT_EQ(world.SentTo(1).back(), Stop(-1));
}

// The plain viewer may not see Sneak, so only five messages go out. The item at column 8 still
// follows the viewer's figure at column 7.
TEST_F(SendMapTest, AHiddenFigureTheViewerMayNotSeeLeavesOnlyItsTileAndItem) {
  world.Character(1, 1, 20, 20, 0, "Viewer");
  world.Character(2, 2, 21, 20, 0, "Sneak").Stealth = 1;
  const std::int32_t item = world.Item(5, 21, 20);
  modWorld_Send_Map(1, 20, 20, 0);
  const std::vector<Bytes> got = world.SentTo(1);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[1], Figure(1, "Viewer", 7, 6));
  EXPECT_EQ(got[2], ItemOnMap(item, 5, 8, 6));
}

// An administrator sees a figure that is not an administrator, and the hidden monster goes out
// with stealth -1.
TEST_F(SendMapTest, AHiddenMonsterIsShownToAnAdministratorAsHidden) {
  world.Character(1, 1, 20, 20).Admin = -1;
  world.Monster(2, 4, 21, 20).Stealth = 1;
  modWorld_Send_Map(1, 20, 20, 0);
  EXPECT_EQ(world.SentTo(1)[2], MonsterFigure(2, 4, 8, 6, true));
}

// Ordinary monsters go out as monster locations. Clones and tames go out as player locations with
// pType 1, while a clone that cannot be attacked, or a monster under conquest, gets pType 0.
TEST_F(SendMapTest, WhichMonstersGoOutAsPlayerLocations) {
  const struct {
    const char* what;
    bool clone, tame, conquest, notAttackable;
    bool asMonster;
    int pType;
  } table[] = {
      {"ordinary", false, false, false, false, true, 0},
      {"clone", true, false, false, false, false, 1},
      {"tame", false, true, false, false, false, 1},
      {"not attackable clone", true, false, false, true, false, 0},
      {"conquest, same team", false, false, true, false, false, 0},
  };
  world.Character(1, 1, 20, 20);
  // Gives the tame row an owner entry 1 to point at.
  TameOwners.Redim(1, false);
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    PlayerRecord& m = world.Monster(2, 4, 21, 20, 0, "Beast");
    MonsterDefs.at(4).Clone = row.clone ? -1 : 0;
    MonsterDefs.at(4).NotAttackable = row.notAttackable ? -1 : 0;
    m.TameOwnerIndex = row.tame ? 1 : 0;
    Settings.CONQUEST = row.conquest ? -1 : 0;
    world.Clear();
    modWorld_Send_Map(1, 20, 20, 0);
    Look look;
    look.pType = row.pType;
    look.tame = row.tame ? 1 : 0;
    // Index 2 follows the start message and the viewer at column 7. The beast at (21, 20) is at
    // column 8, row 6.
    EXPECT_EQ(world.SentTo(1)[2], row.asMonster ? MonsterFigure(2, 4, 8, 6) : Figure(2, "Beast", 8, 6, look));
  }
}

// A value that does not fit its field costs that one figure or item and its
// error line; the rest of the window, and the stop message, still go out.
TEST_F(SendMapTest, AFigureOrItemThatDoesNotFitItsMessageIsLeftOut) {
  // Dim at x 14 is column 1, Odd and Huge share column 2 in rows 6 and 7, and the bad item is at
  // column 3. The four log lines follow that column-then-row order.
  PlayerRecord& me = world.Character(1, 1, 20, 20, 0, "Viewer");
  world.Character(2, 2, 14, 20, 0, "Dim").Light = -1;
  world.Character(3, 3, 15, 20, 0, "Odd").Image = -5;
  world.Character(4, 4, 15, 21, 0, "Huge").Image = 10000;
  Items.at(world.Item(5, 16, 20)).MagicWeaponDamage = 300;
  // The fine item at x 17 sits at column 4 and still goes out, ahead of the viewer at column 7.
  const std::int32_t fine = world.Item(5, 17, 20);

  modWorld_Send_Map(1, 20, 20, 0);

  EXPECT_EQ(world.SentTo(1), (std::vector<Bytes>{Start(), ItemOnMap(fine, 5, 4, 6), Figure(1, "Viewer", 7, 6),
                                                 Block(20, 20, 0, me), Stop()}));
  EXPECT_EQ(world.LogLines(), (std::vector<std::string>{
                                  "Error: modWorld_Send_Map : Error 6, Overflow, stage=304",
                                  "Error: modWorld_Send_Map : Error 13, Type mismatch, stage=301",
                                  "Error: modWorld_Send_Map : Error 6, Overflow, stage=301",
                                  "Error: modWorld_Send_Map : Error 6, Overflow, stage=6",
                              }));
}

class SendUpdateTest : public ViewTest {};

// The surface viewer's window plus its one-cell margin covers x 12 to 28 and y 13 to 27. So (28,
// 20) and the corner (12, 13) reach him, while x 29 and y 28 do not.
TEST_F(SendUpdateTest, AChangeReachesWindowsWithinOneCellOfIt) {
  world.Character(1, 1, 20, 20);  // window x 13..27, y 14..26 on the surface
  world.Character(2, 2, 20, 20, 1);
  world.Character(3, 3, 20, 20).ConnectionIndex = 3;
  // Connection 3 is never served, not even by the row with all set, because it is not yet in the
  // world.
  ClientAt(3).ClientState = 5;  // still entering the world
  const struct {
    int x, y, z, all;
    std::vector<std::int16_t> served;
  } table[] = {
      {27, 26, 0, 0, {1}}, {28, 20, 0, 0, {1}}, {12, 13, 0, 0, {1}},   {29, 20, 0, 0, {}},
      {20, 28, 0, 0, {}},  {20, 20, 1, 0, {2}}, {5, 5, 0, -1, {1, 2}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.x << "," << row.y << "," << row.z);
    world.Clear();
    modWorld_Send_Update(row.x, row.y, row.z, row.all);
    std::vector<std::int16_t> served;
    for (const SentMessage& m : world.sent) {
      // Each served window begins with exactly one start message, so counting starts counts the
      // windows sent.
      if (m.bytes == Start()) served.push_back(m.connection);
    }
    EXPECT_EQ(served, row.served);
  }
}

TEST_F(SendUpdateTest, ABrokenConnectionRecordIsSkippedAndTheOthersAreServed) {
  world.Character(1, 1, 20, 20);
  world.Character(2, 2, 20, 20, 1);
  // Slot 999 makes connection 1's player lookup fail inside the guard, which logs one fixed line
  // and moves on to connection 2.
  ClientAt(1).PlayerIndex = 999;
  modWorld_Send_Update(20, 20, 1, 0);
  EXPECT_EQ(world.SentTo(2).front(), Start());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error: modWorld_Send_Update"});
}

class SendMapChangeTest : public ViewTest {};

TEST_F(SendMapChangeTest, ChangedSurfaceTilesGoToSurfaceViewersThenAStop) {
  // Character 3's window, columns 28 to 42 and rows 29 to 41, holds none of the changed cells,
  // including (28, 14).
  world.Character(1, 1, 20, 20);     // window x 13..27, y 14..26
  world.Character(2, 2, 20, 20, 1);  // underground: never told
  world.Character(3, 3, 35, 35);     // sees none of the changes
  Background_Map_Pending.at(13, 14, 0) = 501;
  Background_Map_Pending.at(27, 14, 0) = 502;
  Background_Map_Pending.at(28, 14, 0) = 503;  // outside the window
  Background_Map_Pending.at(20, 20, 1) = 504;  // level 1 is not looked at

  modWorld_Send_Map_Change();

  auto change = [](int c, int r, int tile) {
    clsPktMapChange m;
    m.Xpos(c);
    m.Ypos(r);
    m.Image(tile);
    return m.GetData();
  };
  // Cell (13, 14) is the window's top-left corner, column 0, row 0. Cell (27, 14) is column 14,
  // row 0.
  EXPECT_EQ(world.SentTo(1), (std::vector<Bytes>{change(0, 0, 501), change(14, 0, 502), Stop()}));
  EXPECT_TRUE(world.SentTo(2).empty());
  EXPECT_TRUE(world.SentTo(3).empty());
}

}  // namespace
