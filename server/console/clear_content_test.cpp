#include "console/clear_content.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/time/events.h"
#include "guilds/land_parcels.h"
#include "items/fast_items.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "modes/tribunal_tasks.h"
#include "testkit/fake_clock.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kStone = 1;

class ClearContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Definition(kStone);
    modEvent_Init();
    TribunalTasks.Redim(0, false);
    Items.Redim(200, false);
    // The parcel of cells 0..19 each way is claimed; the rest of the map is not.
    Land_Owner_Map.at(0, 0).OwnerUUID = 7;
  }
  void TearDown() override {
    TribunalTasks.Redim(0, false);
    Land_Owner_Map.at(0, 0) = LandParcel{};
    modEvent_Init();
  }
  static void Put(int slot, std::int16_t id, int x, int y, int z, bool onCell = true) {
    ItemRecord& it = Items.at(slot);
    it.ItemID = id;
    it.Quantity = 1;
    it.Xpos = static_cast<std::int16_t>(x);
    it.Ypos = static_cast<std::int16_t>(y);
    it.Zpos = static_cast<std::int16_t>(z);
    if (onCell) MapItems.at(x, y, z) = slot;
  }
  SmallWorld world;
  FakeClock clock;
};

TEST_F(ClearContentTest, TheTopItemOnClaimedLandMovesToTheFirstFreeSlotAndThePoolEnds50AfterIt) {
  Put(200, kStone, 5, 5, 0);
  Clear_Map_Content();
  EXPECT_EQ(Items.at(1).ItemID, kStone);
  EXPECT_EQ(Items.at(1).Xpos, 5);
  EXPECT_EQ(MapItems.at(5, 5, 0), 1);
  EXPECT_EQ(Items.Upper(), 51);
}

TEST_F(ClearContentTest, UnclaimedLandIsClearedAndClaimedItemsTakeTheirCellsEventsAndPortalTasksAlong) {
  Put(1, kStone, 2, 2, 0);          // claimed, nothing free below: stays
  Put(3, -5, 30, 30, 0);            // damaged: skipped, and not a free slot either
  Put(150, kStone, 25, 25, 0);      // unclaimed: gone with its cell
  Put(160, kStone, 26, 26, 0, false);
  MapItems.at(26, 26, 0) = 9;       // ... but a cell naming another item stays
  Put(170, kStone, 500, 3, 0, false);
  MapItems.at(39, 3, 0) = 42;       // off the map: gone, no cell touched
  Put(180, kStone, 5, 5, 0);        // claimed: moves down with its event and task
  Put(190, kStone, 6, 6, 1);        // claimed, on the top: takes the first free slot
  modItem_Queue_Fast_Event(180, 2.0);
  TribunalTasks.Redim(2, false);
  for (int t = 1; t <= 2; ++t) {
    TribunalTask& task = TribunalTasks.at(t);
    task = TribunalTask{};
    task.InUse = t == 1 ? 0 : -1;  // the first is a finished task
    task.TaskID = t;
    task.Kind = kTaskPortal;
    task.X = 5;
    task.Y = 5;
    task.ItemIndex = 180;
  }

  Clear_Map_Content();

  EXPECT_EQ(Items.at(1).Xpos, 2);
  EXPECT_EQ(Items.at(3).ItemID, -5);
  EXPECT_EQ(Items.at(2).Zpos, 1) << "the top item came first";
  EXPECT_EQ(MapItems.at(6, 6, 1), 2);
  EXPECT_EQ(Items.at(4).Xpos, 5);
  EXPECT_EQ(MapItems.at(5, 5, 0), 4);
  EXPECT_EQ(TribunalTasks.at(2).ItemIndex, 4);
  EXPECT_EQ(TribunalTasks.at(1).ItemIndex, 180) << "a free task slot is left alone";
  int events = 0;
  for (const EventRecord& e : Events) {
    if (e.InUse == 0 || e.EventType != Item_Fast_Process) continue;
    ++events;
    EXPECT_EQ(e.LongData, 4);
  }
  EXPECT_EQ(events, 1);
  EXPECT_EQ(MapItems.at(25, 25, 0), 0);
  EXPECT_EQ(MapItems.at(26, 26, 0), 9);
  EXPECT_EQ(MapItems.at(39, 3, 0), 42);
  EXPECT_EQ(Items.Upper(), 54);
  for (int slot = 5; slot <= Items.Upper(); ++slot) EXPECT_EQ(Items.at(slot).ItemID, 0) << slot;
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(ClearContentTest, APoolWithNothingLeftKeepsItsSize) {
  Put(120, kStone, 30, 30, 0);
  Clear_Map_Content();
  EXPECT_EQ(Items.at(120).ItemID, 0);
  EXPECT_EQ(Items.Upper(), 200);
}

}  // namespace
