/*
 * Tests the whole-stream tools on the level 40 x 40 map of LevelStreamMap. It covers where a walk
 * stops, how a drawn direction is handed back, the land test for a player, how far removal reaches
 * by joins and by depth, and the reach and depth of a fill.
 */
#include "world/water/stream_walks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "world/water/streams.h"
#include "world/water/stream_test_support.h"
#include "world/world_maps.h"

namespace {

using StreamWalks = LevelStreamMap;

TEST_F(StreamWalks, AWalkStopsAtWaterAfterItsStartCell) {
  // Water east of the start ends the walk right after the start cell.
  SurfaceWater(11, 10) = 5;
  std::int16_t direction = 6;
  modWorld_Create_Full_Stream(10, 10, direction, 0);
  EXPECT_EQ(InUse(), 1);
  EXPECT_EQ(SurfaceWater(10, 10), 5);
}

TEST_F(StreamWalks, AnUnknownDirectionWarnsAndLaysOneCell) {
  // 5 is not a keypad direction; since a direction is given, no draw is needed.
  std::int16_t direction = 5;
  modWorld_Create_Full_Stream(10, 10, direction, 0);
  EXPECT_TRUE(Logged("Warning_modWorld_Create_Full_Stream : Direction = 5")) << Log();
  EXPECT_EQ(InUse(), 1);
}

TEST_F(StreamWalks, OnLevelGroundAWalkThatNeverTurnsRunsToTheEdge) {
  ScriptedRandom draws{0.99};  // no turn: r = 99 keeps the direction
  std::int16_t direction = 6;
  modWorld_Create_Full_Stream(5, 20, direction, 0);
  EXPECT_EQ(InUse(), 35) << "cells 5..39 of the row";
  EXPECT_NE(SurfaceWater(39, 20), 0);
  EXPECT_EQ(SurfaceWater(5, 21), 0);
}

TEST_F(StreamWalks, ADrawnDirectionIsHandedBack) {
  ScriptedRandom draws{0.6};  // (floor(2.4) + 1) * 2
  std::int16_t direction = 0;
  modWorld_Create_Full_Stream(10, 10, direction, 0);
  EXPECT_EQ(direction, 6);
}

TEST_F(StreamWalks, ALandTestStopsThePlayersWalkBeforeItsFirstCell) {
  // Slot 3 is a super admin with id 77, who must hold rights on the land.
  if (Player.Upper() < 3) Player.Redim(3, true);
  Player(3) = BlankPlayer;
  Player(3).UUID = 77;
  Player(3).SuperAdmin = -1;
  std::int16_t direction = 6;
  modWorld_Create_Full_Stream(10, 10, direction, 3);
  EXPECT_EQ(InUse(), 0) << "unclaimed land is no PLOT land";

  // Parcel (0, 0) lists id 77 in its rights, so the walk runs until it leaves that parcel.
  Land_Owner_Map(0, 0).OwnerUUID = -1;
  Land_Owner_Map(0, 0).Rights(2) = 77;
  ScriptedRandom draws{0.99};
  modWorld_Create_Full_Stream(10, 10, direction, 3);
  EXPECT_EQ(InUse(), 10) << "to the end of his PLOT parcel";
}

TEST_F(StreamWalks, DestroyingRemovesTheJoinedStreamAndNothingElse) {
  for (int x = 5; x <= 15; ++x) modWorld_Add_Stream(static_cast<std::int16_t>(x), 10, 0);
  // Joined only diagonally, and reached because removal spreads to all eight neighbours.
  modWorld_Add_Stream(16, 11, 0);  // joined by a corner
  modWorld_Add_Stream(30, 30, 0);
  // Deep water that is not a stream, which the removal must leave alone.
  SurfaceWater(18, 11) = 20;       // water that is no stream
  modWorld_Destroy_Full_Stream(5, 10, 0, 0);
  EXPECT_EQ(InUse(), 1);
  EXPECT_NE(SurfaceWater(30, 30), 0);
  EXPECT_EQ(SurfaceWater(16, 11), 0);
  EXPECT_EQ(SurfaceWater(18, 11), 20);
}

TEST_F(StreamWalks, DestroyingAStreamLongerThanAHundredStopsAtTheDepth) {
  // A larger map, whose elevation is reset to level after resizing.
  Size(300);
  for (auto& e : Elevation_Map.Cells()) e = 100;
  for (int x = 10; x <= 200; ++x) modWorld_Add_Stream(static_cast<std::int16_t>(x), 10, 0);
  modWorld_Destroy_Full_Stream(10, 10, 0, 0);
  EXPECT_EQ(SurfaceWater(109, 10), 0);
  EXPECT_NE(SurfaceWater(110, 10), 0) << "a hundred steps from the start";
  EXPECT_FALSE(Logged("Error")) << Log();
}

TEST_F(StreamWalks, AFillReachesNineCellsAndOnlyGroundNoHigherThanItsLevel) {
  // Level 200 on a measure of 200 gives one stream, 5 water, per cell.
  modWorld_Stream_Fill(20, 20, 200, 0, 0);
  int wet = 0;
  for (int x = 0; x <= 40; ++x) {
    for (int y = 0; y <= 40; ++y) {
      if (SurfaceWater(x, y) == 0) continue;
      ++wet;
      ASSERT_EQ(SurfaceWater(x, y), 5);
      ASSERT_LE(std::max(std::abs(x - 20), std::abs(y - 20)), 9) << x << ", " << y;
    }
  }
  // More than a 9 x 9 square, since the fill spreads diagonally in every direction.
  EXPECT_GT(wet, 9 * 9);

  for (auto& w : SurfaceWater.Cells()) w = 0;
  modWorld_Stream_Fill(20, 20, 202, 0, 0);
  EXPECT_EQ(SurfaceWater(20, 20), 15) << "5 x (level - measure + 1)";

  for (auto& w : SurfaceWater.Cells()) w = 0;
  // Streams are cleared too, so the third fill starts from nothing.
  for (StreamRecord& s : Streams) s = StreamRecord{};
  modWorld_Stream_Fill(20, 20, 199, 0, 0);
  EXPECT_EQ(SurfaceWater(20, 20), 0) << "a level below the start's measure changes nothing";
}

TEST_F(StreamWalks, AFillStopsAtAnItemThatBlocks) {
  // Definition 5 blocks movement, and an item of it lies on the start cell.
  ItemDefs.Redim(5, false);
  ItemDefs(5).BlockMovement = -1;
  Items.at(7).ItemID = 5;
  MapItems(20, 20, 0) = 7;
  modWorld_Stream_Fill(20, 20, 200, 0, 0);
  EXPECT_EQ(SurfaceWater(20, 20), 0);
  EXPECT_EQ(InUse(), 0);
}

}  // namespace
