/*
 * Tests event-driven fast processing on a small world: lifetime countdown and removal, re-queueing
 * with a new tag, and events dropped as stale, untagged or aimed at no item. Queued scans the
 * event table for an item's one live event. RunAndDrop imitates the event loop by freeing that
 * event before calling modItem_Process_Fast with its tag.
 */
#include "items/fast_items.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/time/events.h"
#include "core/time/game_time.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/item_processing.h"
#include "items/map/item_messages.h"
#include "items/map/map_items.h"
#include "testkit/fake_clock.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kSpark = 1;
constexpr std::int16_t kAsh = 2;

class FastItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Spark events recur every 1.5 seconds; ash has no FastProcess.
    world.Definition(kSpark).FastProcess = 1.5F;
    world.Definition(kAsh);
    modEvent_Init();
    GetTime_Start();
  }
  // The tag and due time of the one queued event of the item, or tag 0.
  static const EventRecord* Queued(std::int32_t index) {
    const EventRecord* found = nullptr;
    for (const EventRecord& e : Events) {
      // Skips free entries, other event types and events for other items.
      if (e.InUse == 0 || e.EventType != Item_Fast_Process || e.LongData != index) continue;
      EXPECT_EQ(found, nullptr) << "two events queued for item " << index;
      found = &e;
    }
    return found;
  }
  static void RunAndDrop(std::int32_t index) {
    const EventRecord* e = Queued(index);
    ASSERT_NE(e, nullptr);
    const std::int16_t tag = e->Data1;
    // Freed first, so the event queued by the run is the only one Queued finds afterwards.
    const_cast<EventRecord*>(e)->InUse = 0;
    modItem_Process_Fast(index, tag);
  }
  FakeClock clock;
  SmallWorld world;
};

TEST_F(FastItemsTest, AnItemWithLifetimeTwoIsRemovedOnItsSecondEvent) {
  const std::int32_t spark = world.Item(kSpark, 10, 10);
  Items.at(spark).Lifetime = 2;
  modItem_Queue_Fast_Event(spark, 1.5);
  RunAndDrop(spark);
  EXPECT_EQ(Items.at(spark).Lifetime, 1);
  const EventRecord* next = Queued(spark);
  ASSERT_NE(next, nullptr);
  // The fake clock does not move, so the next event is due exactly 1.5 after now.
  EXPECT_DOUBLE_EQ(next->DueTime, GetTime() + 1.5);
  EXPECT_EQ(next->Data1, Items.at(spark).FastEventQueued);
  RunAndDrop(spark);
  // The second event takes Lifetime from 1 to 0, which deletes the item and clears its map cell.
  EXPECT_EQ(Items.at(spark).ItemID, 0);
  EXPECT_EQ(MapItems.at(10, 10, 0), 0);
  EXPECT_EQ(Queued(spark), nullptr);
}

TEST_F(FastItemsTest, AnItemTurnedIntoAPlainDefinitionGetsNoEventButKeepsItsMark) {
  const std::int32_t spark = world.Item(kSpark, 10, 10);
  modItem_Queue_Fast_Event(spark, 1.5);
  Items.at(spark).ItemID = kAsh;
  RunAndDrop(spark);
  EXPECT_EQ(Queued(spark), nullptr);
  EXPECT_NE(Items.at(spark).FastEventQueued, 0);
  EXPECT_EQ(Items.at(spark).ItemID, kAsh);
}

TEST_F(FastItemsTest, AStaleEventForAReusedSlotDoesNothing) {
  const std::int32_t spark = world.Item(kSpark, 10, 10);
  modItem_Queue_Fast_Event(spark, 1.5);
  const std::int16_t oldTag = Queued(spark)->Data1;
  MapItems.at(10, 10, 0) = 0;
  modItem_Del_Item(spark, 0);

  // a plain item in the slot: not left to events at all
  const std::int32_t reused = world.Item(kAsh, 12, 12);
  // The check only means something if the pool hands back the same slot.
  ASSERT_EQ(reused, spark);
  Items.at(reused).Lifetime = 2;
  // The plain item's FastEventQueued is 0, so the old event is ignored.
  modItem_Process_Fast(reused, oldTag);
  EXPECT_EQ(Items.at(reused).Lifetime, 2);

  // a quick item in the slot with its own event: the old one is still stale
  Items.at(reused).ItemID = kSpark;
  modItem_Queue_Fast_Event(reused, 1.5);
  ASSERT_NE(Items.at(reused).FastEventQueued, oldTag);
  // The new tag differs from the old one, so the old event still does nothing; only the current
  // tag runs a step.
  modItem_Process_Fast(reused, oldTag);
  EXPECT_EQ(Items.at(reused).Lifetime, 2);
  modItem_Process_Fast(reused, Items.at(reused).FastEventQueued);
  EXPECT_EQ(Items.at(reused).Lifetime, 1);
}

TEST_F(FastItemsTest, EventsForNoItemOrAnEmptySlotAreIgnored) {
  modItem_Process_Fast(0, 0);
  modItem_Process_Fast(-3, 0);
  modItem_Process_Fast(100000, 0);
  const std::int32_t spark = world.Item(kSpark, 10, 10);
  Items.at(spark).Lifetime = 2;
  // Tag 0 skips the tag match, but a FastEventQueued of 0 still stops the step.
  modItem_Process_Fast(spark, 0);  // never queued: not left to events
  EXPECT_EQ(Items.at(spark).Lifetime, 2);
  int queued = 0;
  for (const EventRecord& e : Events) queued += e.InUse != 0;
  EXPECT_EQ(queued, 0);
}

}  // namespace
