/*
 * Tests reclaiming pool space and the statistics cut. Each test builds a pool of a chosen size
 * with stones in chosen slots, each on its own cell naming its slot, then checks what compaction,
 * the cave-in sweep and the cut leave in the pool, the map and the event queue, along with the
 * logged and replied counts. Two tests go through an ultra administrator's /RECLAIMSPACE command
 * to check the refusal during a pass and the answer sent back. Pool state is reset after each test
 * so a busy flag left set can't leak into the next.
 */
#include "items/pool_reclaim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/dispatcher/interpreters.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "items/fast_items.h"
#include "items/item_pass_test_support.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "items/pool_stats.h"
#include "players/player_record.h"
#include "testkit/fake_clock.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kStone = 1;

class PoolReclaimTest : public ::testing::Test {
 protected:
  // The stone definition and a fresh event queue are needed before stones or quick-item events can
  // be made.
  void SetUp() override {
    world.Definition(kStone);
    modEvent_Init();
  }
  // Clears busy flags a test may have left set.
  void TearDown() override { ItemPoolState = ItemPoolStateRecord{}; }

  // A pool 0..upper whose slots `used` hold a stone each, every stone on a
  // cell of its own on the surface.
  void Pool(int upper, const std::vector<int>& used) {
    Items.Redim(upper, false);
    // The nth stone, counting from 0, goes to (1 + n mod 38, 1 + n / 38), so the 1200 stones of
    // the first test fill rows 1 to 32 without sharing a cell.
    for (std::size_t n = 0; n < used.size(); ++n) Put(used[n], 1 + static_cast<int>(n % 38), 1 + static_cast<int>(n / 38), 0);
  }
  static void Put(int slot, int x, int y, int z) {
    ItemRecord& it = Items.at(slot);
    it.ItemID = kStone;
    it.Quantity = 1;
    it.Xpos = static_cast<std::int16_t>(x);
    it.Ypos = static_cast<std::int16_t>(y);
    it.Zpos = static_cast<std::int16_t>(z);
    // The map cell is pointed at the slot, overwriting whatever it named before.
    MapItems.at(x, y, z) = slot;
  }
  static int Used() {
    int n = 0;
    for (int i = 1; i <= Items.Upper(); ++i) n += Items.at(i).ItemID != 0 ? 1 : 0;
    return n;
  }
  static int Highest_Used() {
    int i = Items.Upper();
    while (i >= 1 && Items.at(i).ItemID == 0) --i;
    return i;
  }
  // Slots 5, 10, up to 5 times count, leaving four free slots below each stone.
  static std::vector<int> Every_Fifth(int count) {
    std::vector<int> slots;
    for (int n = 1; n <= count; ++n) slots.push_back(n * 5);
    return slots;
  }
  SmallWorld world;
  FakeClock clock;
};

TEST_F(PoolReclaimTest, PacksTheItemsDownAndKeepsMapsizeFreeSlotsAboveThem) {
  struct Case {
    std::int16_t mapSize;
    const char* line;
    int upperAfter;
  };
  // 1200 stones in 7000 slots leave 5800 free; with MAPSIZE 1000 the pool is cut to 7000 - 5800 +
  // 1000 = 2200, while with 6000 the 5800 free slots are not more than MAPSIZE, so the bound
  // stays.
  const Case cases[] = {
      {1000, "Note_modItem_Reclaim_Space : Before= 7000  Free=5800  After=2200", 2200},
      {6000, "Note_modItem_Reclaim_Space : Before= 7000  Free=5800  After=7000", 7000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mapSize);
    world.Clear();
    Pool(7000, Every_Fifth(1200));
    Settings.MAPSIZE = c.mapSize;
    modItem_Reclaim_Space(0);
    EXPECT_TRUE(Logged(world, c.line));
    EXPECT_EQ(Items.Upper(), c.upperAfter);
    EXPECT_EQ(Used(), 1200);
    EXPECT_EQ(Highest_Used(), 1200);
    // Every cell names the slot its stone now lies in.
    for (int k = 1; k <= 1200; ++k) {
      const ItemRecord& it = Items.at(k);
      ASSERT_EQ(MapItems.at(it.Xpos, it.Ypos, it.Zpos), k) << k;
    }
  }
}

TEST_F(PoolReclaimTest, AMovedItemTakesItsCellAndItsQueuedEventAlongButNoStrangersCell) {
  Pool(6000, {1, 2, 3});
  Put(5000, 10, 20, 0);
  // The stone in slot 5000 gets a queued quick-item event whose tag must survive the move.
  modItem_Queue_Fast_Event(5000, 2.0);
  const std::int16_t tag = Items.at(5000).FastEventQueued;
  // A stone carried off the map keeps a stale position on a cell that now
  // holds another item (slot 3).
  Put(5500, 30, 30, 0);
  // Slot 3 is put on (30, 30) too, so that cell names slot 3 while slot 5500 still claims the same
  // position.
  Put(3, 30, 30, 0);
  Settings.MAPSIZE = 40;
  modItem_Reclaim_Space(0);
  // From the top down: the stale stone to slot 4, the one of slot 5000 to 5.
  EXPECT_EQ(Items.at(4).Xpos, 30);
  EXPECT_EQ(MapItems.at(30, 30, 0), 3);
  EXPECT_EQ(Items.at(5).Xpos, 10);
  EXPECT_EQ(MapItems.at(10, 20, 0), 5);
  int queued = 0;
  for (const EventRecord& e : Events) {
    if (e.InUse == 0 || e.EventType != Item_Fast_Process) continue;
    ++queued;
    EXPECT_EQ(e.LongData, 5);
    EXPECT_EQ(e.Data1, tag);
  }
  // Exactly one event remains, now naming slot 5.
  EXPECT_EQ(queued, 1);
  EXPECT_EQ(Items.at(5).FastEventQueued, tag);
  // Five slots stay used and 5995 are free, more than 40, so the bound becomes 6000 - 5995 + 40 =
  // 45.
  EXPECT_EQ(Items.Upper(), 5 + 40);
}

TEST_F(PoolReclaimTest, TheCaveInSweepDestroysItemsInUndugRockOnlyWhenTheSettingAsks) {
  // -1 destroys buried items and 0 keeps them; both rounds build the same three stones.
  for (const std::int16_t destroy : {std::int16_t{-1}, std::int16_t{0}}) {
    SCOPED_TRACE(destroy);
    Pool(100, {});
    Put(50, 5, 5, 1);                // buried
    Put(60, 6, 6, 1);                // in a dug passage
    // A nonzero grass value on level 1 marks a dug cell, so that stone survives the sweep.
    Grass_Map.at(6, 6, 1) = 1;
    Put(70, 7, 7, 0);                // on the surface
    Settings.CAVEINITEMDESTROY = destroy;
    modItem_Reclaim_Space(0);
    EXPECT_EQ(Used(), destroy != 0 ? 2 : 3);
    EXPECT_EQ(MapItems.at(5, 5, 1) != 0, destroy == 0);
    EXPECT_NE(MapItems.at(6, 6, 1), 0);
    EXPECT_NE(MapItems.at(7, 7, 0), 0);
  }
}

TEST_F(PoolReclaimTest, APoolWithoutFreeSlotsStaysAsItIs) {
  // With no free slot nothing moves, and the logged counts show no change.
  Pool(10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  modItem_Reclaim_Space(0);
  EXPECT_TRUE(Logged(world, "Note_modItem_Reclaim_Space : Before= 10  Free=0  After=10"));
  EXPECT_EQ(MapItems.at(1, 1, 0), 1);
}

TEST_F(PoolReclaimTest, RefusedWhileAPassWalksThePool) {
  PlayerRecord& me = world.Character(1, 1, 20, 20, 0, "Keeper");
  me.UltraAdmin = -1;
  // Runs once for each busy flag, set through a pointer to member.
  for (std::int16_t ItemPoolStateRecord::*busy : {&ItemPoolStateRecord::ItemsBusy, &ItemPoolStateRecord::PlantsBusy}) {
    world.Clear();
    Pool(7000, {6000});
    ItemPoolState.*busy = -1;
    // The command counts as handled even when refused.
    EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(1, "/RECLAIMSPACE"));
    ItemPoolState.*busy = 0;
    EXPECT_EQ(Items.Upper(), 7000);
    EXPECT_EQ(Items.at(6000).ItemID, kStone);
    EXPECT_TRUE(Logged(world, "Note_modItem_Reclaim_Space : refused, an item pass is running"));
    const auto said = view_test::TextsTo(world, 1);
    ASSERT_EQ(said.size(), 1U);
    EXPECT_EQ(said[0].text, "Reclaim_Space : an item pass is running, try again later");
  }
}

TEST_F(PoolReclaimTest, TheCommandAnswersTheCountsAndResendsTheViews) {
  PlayerRecord& me = world.Character(1, 1, 20, 20, 0, "Keeper");
  me.UltraAdmin = -1;
  // One stone in slot 2500 of 3000 moves to slot 1; 2999 free slots exceed 40, so the pool becomes
  // 3000 - 2999 + 40 = 41.
  Pool(3000, {2500});
  Settings.MAPSIZE = 40;
  world.Clear();
  // Lower case shows the command is matched regardless of case.
  EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(1, "/reclaimspace"));
  const auto said = view_test::TextsTo(world, 1);
  ASSERT_EQ(said.size(), 1U);
  EXPECT_EQ(said[0].text, "Reclaim_Space : Before= 3000  Free=2999  After=41");
  EXPECT_EQ(said[0].colour, view_test::Told("", 6).colour);
  bool redrawn = false;
  // A message starting like view_test::Start() shows the view was sent again after the move.
  for (const auto& m : world.SentTo(1)) redrawn = redrawn || (!m.empty() && m[0] == view_test::Start()[0]);
  EXPECT_TRUE(redrawn);
}

TEST_F(PoolReclaimTest, StatisticsCutThePoolToMapsizeAboveTheHighestUsedSlot) {
  struct Case {
    int upper, used, upperAfter;
  };
  Settings.MAPSIZE = 1000;
  // The cut keeps MAPSIZE slots above the highest used one: stones at 1 and 300 give 1300,
  // shrinking 7000; stones at 1 and 900 in a pool of 1000 give 1900, which grows it.
  for (const Case& c : {Case{7000, 300, 1300}, Case{1000, 900, 1900}}) {
    SCOPED_TRACE(c.upper);
    world.Clear();
    Pool(c.upper, {1, c.used});
    modItem_Stats(-1);
    EXPECT_EQ(Items.Upper(), c.upperAfter);
    EXPECT_EQ(Items.at(c.used).ItemID, kStone);
    // Free is upper - 2, since two slots hold stones.
    EXPECT_TRUE(Logged(world, "Pre-Item Stats: Ubound = " + std::to_string(c.upper) + " : Free = " +
                                  std::to_string(c.upper - 2)));
    EXPECT_TRUE(Logged(world, "Post-Item Stats: Ubound = " + std::to_string(c.upperAfter) + " : Free = " +
                                  std::to_string(c.upperAfter - 2)));
  }
}

TEST_F(PoolReclaimTest, StatisticsWithoutTheCutOrDuringAPassOnlyLog) {
  Settings.MAPSIZE = 1000;
  Pool(7000, {300});
  // An argument of 0 only logs the counts, leaving the bound.
  modItem_Stats(0);
  EXPECT_EQ(Items.Upper(), 7000);
  EXPECT_TRUE(Logged(world, "Pre-Item Stats: Ubound = 7000 : Free = 6999"));
  ItemPoolState.ItemsBusy = -1;
  // During an item pass the cut is skipped with a note and no post-cut line.
  modItem_Stats(-1);
  ItemPoolState.ItemsBusy = 0;
  EXPECT_EQ(Items.Upper(), 7000);
  EXPECT_TRUE(Logged(world, "Note_modItem_Stats : pool not cut, an item pass is running"));
  EXPECT_FALSE(Logged(world, "Post-Item Stats"));
  Pool(50, {});
  modItem_Stats(-1);  // no used slot: the bounds stay
  EXPECT_EQ(Items.Upper(), 50);
}

}  // namespace
