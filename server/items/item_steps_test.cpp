/*
 * Exercises the item steps in a SmallWorld whose scripted random source draws 0.1 unless told
 * otherwise. The fixture defines a crate, a raft, a trail, a seed with sprout and dry forms, a
 * campfire, and an egg that hatches hens with timeout 2 and chance 50. Each test places items and
 * characters, runs one or more steps, and checks positions, map cells, forms and counters.
 */
#include "items/item_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kCrate = 1;
constexpr std::int16_t kRaft = 2;
constexpr std::int16_t kTrail = 3;
constexpr std::int16_t kSeed = 4;
constexpr std::int16_t kWater = 5;
constexpr std::int16_t kSprout = 6;
constexpr std::int16_t kDry = 7;
constexpr std::int16_t kFire = 8;
constexpr std::int16_t kEgg = 9;
constexpr std::int16_t kHen = 3;  // monster kind

class ItemStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Definition(kCrate);
    world.Definition(kRaft).Class = ItemClassRaft;
    world.Definition(kTrail);
    ItemDef& seed = world.Definition(kSeed);
    seed.ProximityID = kWater;
    seed.ProximityChangeID = kSprout;
    seed.ProximityNegativeChangeID = kDry;
    world.Definition(kWater);
    world.Definition(kSprout);
    world.Definition(kDry);
    ItemDef& fire = world.Definition(kFire);
    fire.Name.Assign("campfire");
    fire.WarmthRadius = 3;
    ItemDef& egg = world.Definition(kEgg);
    egg.SpawnMonster = kHen;
    egg.SpawnMonsterTimeout = 2;
    egg.SpawnMonsterChance = 50;
    modMonster_Init_Monsters();
    MonsterDef& hen = world.MonsterKind(kHen);
    hen.Active = -1;
    hen.Name.Assign("Hen");
    hen.Life = 5;
    Settings.MAXREPRODUCECOUNT = 200;  // the settings file's defaults
    Settings.MAXTAMECOUNT = 20;
  }
  static const ItemRecord& At(std::int32_t i) { return Items.at(i); }
  static std::int32_t ItemOn(int x, int y, int z = 0) { return MapItems.at(x, y, z); }
  SmallWorld world;
  // Every unscripted draw is 0.1, a roll of 10 against the egg's chance of 50, so hatch rolls
  // pass.
  ScriptedRandom random{0.1};
};

// ---- movement ----

TEST_F(ItemStepsTest, AnItemAtTheEdgeTurnsBackAndGoesTheOtherWayNextStep) {
  // Stepping east from 39 leaves the grids, so the crate reverses to 4 and stays; the next pass
  // moves it west to 38.
  const std::int32_t crate = world.Item(kCrate, 39, 10);
  Items.at(crate).MoveType = 6;
  EXPECT_FALSE(modItem_Process_MoveType(crate));
  EXPECT_EQ(At(crate).MoveType, 4);
  EXPECT_EQ(ItemOn(39, 10), crate);
  EXPECT_TRUE(modItem_Process_MoveType(crate));
  EXPECT_EQ(At(crate).Xpos, 38);
  EXPECT_EQ(ItemOn(38, 10), crate);
  EXPECT_EQ(ItemOn(39, 10), 0);
}

// The 5, 0 and 12 cases show that the centre, zero and undefined directions keep their value.
TEST_F(ItemStepsTest, ReversalSwapsOppositeDirectionsAndKeepsTheRest) {
  const std::int32_t crate = world.Item(kCrate, 10, 10);
  const std::vector<std::pair<int, int>> cases = {{1, 9}, {9, 1}, {2, 8}, {8, 2}, {3, 7},
                                                  {7, 3}, {4, 6}, {6, 4}, {5, 5}, {0, 0}, {12, 12}};
  for (const auto& [from, to] : cases) {
    Items.at(crate).MoveType = static_cast<std::int16_t>(from);
    modItem_Process_MoveType_Change_Direction(crate);
    EXPECT_EQ(At(crate).MoveType, to) << from;
  }
}

TEST_F(ItemStepsTest, ARaftTurnsBackOnDryLandWithoutMoving) {
  // Only the start cell has water, so the step south to (10,11) is refused and 2 reverses to 8.
  SurfaceWater.at(10, 10) = 3;
  const std::int32_t raft = world.Item(kRaft, 10, 10);
  Items.at(raft).MoveType = 2;
  EXPECT_FALSE(modItem_Process_MoveType(raft));
  EXPECT_EQ(At(raft).MoveType, 8);
  EXPECT_EQ(At(raft).Ypos, 10);
}

TEST_F(ItemStepsTest, ARaftCarriesTheCharacterStandingOnIt) {
  SurfaceWater.at(10, 10) = 3;
  SurfaceWater.at(11, 10) = 3;
  world.Definition(kRaft).MoveTrail = kTrail;
  const std::int32_t raft = world.Item(kRaft, 10, 10);
  Items.at(raft).MoveType = 6;
  PlayerRecord& rider = world.Character(1, 1, 10, 10);
  ASSERT_TRUE(modItem_Process_MoveType(raft));
  EXPECT_EQ(ItemOn(11, 10), raft);
  EXPECT_EQ(rider.Xpos, 11);
  // Presence holds slot plus one, so the rider in slot 1 shows as 2 on the new cell and the old
  // cell is cleared.
  EXPECT_EQ(Presence_Map.at(11, 10, 0), 2);
  EXPECT_EQ(Presence_Map.at(10, 10, 0), 0);
  ASSERT_NE(ItemOn(10, 10), 0);
  EXPECT_EQ(At(ItemOn(10, 10)).ItemID, kTrail);
}

TEST_F(ItemStepsTest, NeitherMovesWhenAnotherStandsOnTheTarget) {
  SurfaceWater.at(10, 10) = 3;
  SurfaceWater.at(11, 10) = 3;
  const std::int32_t raft = world.Item(kRaft, 10, 10);
  Items.at(raft).MoveType = 6;
  PlayerRecord& rider = world.Character(1, 1, 10, 10);
  // Slot 2 stands on the target while slot 1 rides the raft.
  world.Character(2, 2, 11, 10, 0, "Other");
  EXPECT_FALSE(modItem_Process_MoveType(raft));
  EXPECT_EQ(At(raft).MoveType, 6);  // kept: it tries again
  EXPECT_EQ(ItemOn(10, 10), raft);
  EXPECT_EQ(rider.Xpos, 10);
}

// Each pass points, then steps: (11,11), (12,12), (13,12). The fourth Goto finds the crate on its
// goal and clears the goal and the direction.
TEST_F(ItemStepsTest, AGoalThreeEastAndTwoSouthIsReachedIn3_3_6AndThenStops) {
  const std::int32_t crate = world.Item(kCrate, 10, 10);
  Items.at(crate).GotoX = 13;
  Items.at(crate).GotoY = 12;
  std::vector<int> directions;
  for (int pass = 0; pass < 3; ++pass) {
    modItem_Process_Goto(crate);
    directions.push_back(At(crate).MoveType);
    EXPECT_TRUE(modItem_Process_MoveType(crate));
  }
  EXPECT_EQ(directions, (std::vector<int>{3, 3, 6}));
  EXPECT_EQ(ItemOn(13, 12), crate);
  modItem_Process_Goto(crate);
  EXPECT_EQ(At(crate).MoveType, 0);
  EXPECT_EQ(At(crate).GotoX, 0);
  EXPECT_EQ(At(crate).GotoY, 0);
}

// Draw 0.5 gives 0, 0.9 gives +1 and 0.0 gives -1; MoveType 12 is kept, so the walk stays random.
TEST_F(ItemStepsTest, AnUndefinedDirectionDrawsARandomStepThatIsNeverStill) {
  const std::int32_t crate = world.Item(kCrate, 10, 10);
  Items.at(crate).MoveType = 12;
  ScriptedRandom draws({0.5, 0.5, 0.9, 0.0});  // (0, 0) is drawn again; then (+1, -1)
  EXPECT_TRUE(modItem_Process_MoveType(crate));
  EXPECT_EQ(ItemOn(11, 9), crate);
  EXPECT_EQ(At(crate).MoveType, 12);
}

// ---- proximity ----

TEST_F(ItemStepsTest, RangeZeroTestsOnlyTheItemsOwnCellOnBothLevels) {
  // The seed's range is left at zero, so water one cell east is not seen and the seed takes its
  // dry form.
  const std::int32_t seed = world.Item(kSeed, 10, 10);
  world.Item(kWater, 11, 10);
  EXPECT_TRUE(modItem_Process_Proximity(Items.at(seed)));
  EXPECT_EQ(At(seed).ItemID, kDry);  // the neighbour is out of range

  // Back as a seed, it now has water on level 1 of its own cell, which counts.
  Items.at(seed).ItemID = kSeed;
  world.Item(kWater, 10, 10, 1);  // under it
  EXPECT_TRUE(modItem_Process_Proximity(Items.at(seed)));
  EXPECT_EQ(At(seed).ItemID, kSprout);
}

// With range 1 and both forms 0, the seed stays as it is whether or not water is in its square.
TEST_F(ItemStepsTest, ProximityWithoutAChangeFormLeavesTheItem) {
  ItemDefs.at(kSeed).ProximityRange = 1;
  ItemDefs.at(kSeed).ProximityChangeID = 0;
  ItemDefs.at(kSeed).ProximityNegativeChangeID = 0;
  const std::int32_t seed = world.Item(kSeed, 10, 10);
  EXPECT_FALSE(modItem_Process_Proximity(Items.at(seed)));
  world.Item(kWater, 11, 11);
  EXPECT_FALSE(modItem_Process_Proximity(Items.at(seed)));
  EXPECT_EQ(At(seed).ItemID, kSeed);
}

// ---- warmth ----

TEST_F(ItemStepsTest, TwoFiresGiveFortyAndWarmthStopsAt200WithTheTextEachPass) {
  // Both fires are next to (10,10) and to (10,11), so each character is warmed twice per round.
  const std::int32_t a = world.Item(kFire, 9, 10);
  const std::int32_t b = world.Item(kFire, 11, 10);
  PlayerRecord& p = world.Character(1, 1, 10, 10);
  PlayerRecord& warm = world.Character(2, 2, 10, 11, 0, "Warm");
  // The monster in slot 150 sits beside both fires and stays at 0.
  world.Monster(150, kHen, 10, 9);
  warm.Warmth = 190;
  modItem_Process_Warmth_Radius(a);
  modItem_Process_Warmth_Radius(b);
  EXPECT_EQ(p.Warmth, 40);
  EXPECT_EQ(warm.Warmth, 200);
  EXPECT_EQ(Player.at(150).Warmth, 0);
  EXPECT_NE(BytesTo(world, 1).find("A campfire has warmed you."), std::string::npos);
  // Clearing what was sent shows that the second text reaches a character already at 200.
  world.Clear();
  modItem_Process_Warmth_Radius(a);
  EXPECT_EQ(warm.Warmth, 200);
  EXPECT_NE(BytesTo(world, 2).find("A campfire has warmed you."), std::string::npos);
}

// ---- hatching ----

TEST_F(ItemStepsTest, AStackOfThreeEggsHatchesThreeMonstersAndIsUsedUp) {
  // With every roll at 10, the counter passes the timeout on every third pass and hatches. Nine
  // passes use up the stack, well inside the 20-pass limit.
  const std::int32_t egg = world.Item(kEgg, 10, 10);
  Items.at(egg).Quantity = 3;
  int hatches = 0;
  for (int pass = 0; pass < 20 && At(egg).ItemID == kEgg; ++pass) {
    if (modItem_Process_SpawnMonster(Items.at(egg))) ++hatches;
    // The new hen stands on the egg's cell; clearing the mark keeps it from blocking the next
    // hatch.
    Presence_Map.at(10, 10, 0) = 0;  // each hen walks off the egg
  }
  EXPECT_EQ(hatches, 3);
  EXPECT_EQ(At(egg).ItemID, 0);
  int hens = 0;
  for (int j = 100; j <= Player.Upper(); ++j) hens += Player.at(j).InUse != 0 && Player.at(j).MonsterNo == kHen;
  EXPECT_EQ(hens, 3);
}

TEST_F(ItemStepsTest, TheCounterRisesToTheTimeoutAndWaitsThereForTheRollAndAFreeCell) {
  const std::int32_t egg = world.Item(kEgg, 10, 10);
  ScriptedRandom draws({0.9});  // 90: not below 50
  // The first pass raises the counter to 1 and the second to 2, neither past the timeout. The
  // third passes it, is held at 2 and draws the 90.
  EXPECT_FALSE(modItem_Process_SpawnMonster(Items.at(egg)));
  EXPECT_EQ(At(egg).MonsterSpawnCount, 1);
  EXPECT_FALSE(modItem_Process_SpawnMonster(Items.at(egg)));
  EXPECT_FALSE(modItem_Process_SpawnMonster(Items.at(egg)));
  EXPECT_EQ(At(egg).MonsterSpawnCount, 2);
  // The next roll of 10 passes, but a character on the cell keeps the egg waiting at 2.
  draws.Push(0.1);
  world.Character(1, 1, 10, 10);
  EXPECT_FALSE(modItem_Process_SpawnMonster(Items.at(egg)));
  EXPECT_EQ(At(egg).MonsterSpawnCount, 2);
}

TEST_F(ItemStepsTest, With200OfTheKindAliveTheCounterResetsAndNothingHatches) {
  // Room for slots 100..299, which hold the 200 hens that MAXREPRODUCECOUNT allows.
  Player.Redim(400, true);
  // The hens fill rows from y 20 on, 38 to a row, away from the egg's cell.
  for (int k = 0; k < 200; ++k) world.Monster(static_cast<std::int16_t>(100 + k), kHen, 1 + k % 38, 20 + k / 38);
  const std::int32_t egg = world.Item(kEgg, 10, 10);
  // One more pass passes the timeout, the roll passes and the cell is free, so the counter resets
  // before the kind's limit refuses.
  Items.at(egg).MonsterSpawnCount = 2;
  EXPECT_FALSE(modItem_Process_SpawnMonster(Items.at(egg)));
  EXPECT_EQ(At(egg).MonsterSpawnCount, 0);
  EXPECT_EQ(At(egg).ItemID, kEgg);
  EXPECT_EQ(Presence_Map.at(10, 10, 0), 0);
}

TEST_F(ItemStepsTest, AHatchedMonsterIsTamedToTheOwnerBelowHisLimit) {
  const std::int32_t egg = world.Item(kEgg, 10, 10);
  // Owner 7 has nobody tamed yet, below MAXTAMECOUNT 20.
  Items.at(egg).Data5 = 7;
  Items.at(egg).MonsterSpawnCount = 2;
  ASSERT_TRUE(modItem_Process_SpawnMonster(Items.at(egg)));
  int tamed = 0;
  for (int j = 100; j <= Player.Upper(); ++j) tamed += Player.at(j).InUse != 0 && Player.at(j).TameOwnerIndex == 7;
  EXPECT_EQ(tamed, 1);
}

}  // namespace
