// Portals bought on one's own land: the order of the tests a purchase passes,
// the ore turned into the portal and back, the gold and the tribunal's task.
#include "modes/tribunal_portals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "items/gold.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "modes/tribunal_commands.h"
#include "modes/tribunal_test_fixture.h"
#include "protocol/text_colors.h"

namespace {

using Texts = std::vector<std::string>;

// "Settler" (connection 6) stands at (50, 50) on parcel (2, 2), which he owns,
// with 1000 gold; he also owns parcel (4, 4) around (90, 90). Members on
// connections 1..3 elsewhere.
class TribunalPortals : public TribunalTest {
 protected:
  // These are definition indexes that SetUp names. kRuby is the wrong item used by the ore test.
  static constexpr std::int16_t kOre = 8;
  static constexpr std::int16_t kPortal = 9;
  static constexpr std::int16_t kRuby = 10;

  void SetUp() override {
    TribunalTest::SetUp();
    // The range cases depend on a map size of exactly 200.
    ASSERT_EQ(Settings.MAPSIZE, 200);
    // Three members are marked Tribunal; they are the judges who cast the three declines in the
    // last test.
    for (std::int16_t c = 1; c <= 3; ++c) Walker(c, "Judge" + std::to_string(c), 40 + c, 45).Tribunal = -1;
    Walker(6, "Settler", 50, 50);
    Parcel(2, 2).OwnerUUID = 6;
    Parcel(4, 4).OwnerUUID = 6;
    // 1000 gold is exactly the price, so a purchase leaves 0 and a refund restores 1000.
    Carry_Gold(PlayerAt(6), 1000);
    world.Definition(kOre).Name.Assign("Zircon Ore");
    world.Definition(kPortal).Name.Assign("Warp Portal");
    world.Definition(kRuby).Name.Assign("Ruby");
  }

  void Buy(const std::string& text) { modTribunal_Buy_Portal(6, text); }
  // Builds the expected form of a single orange reply, to compare with Coloured(6).
  std::vector<Text> One(const std::string& text) { return {{text, kTextOrange}}; }
  static std::int32_t Gold() { return modPlayer_Total_Gold(6); }
};

// With no ore under him, a destination that passes the range and distance
// tests is answered about the ore.
TEST_F(TribunalPortals, TheDestinationMustLieOnTheMapAndWithinFiftyCells) {
  constexpr const char* kRange = "Portal destination is out of map range.";
  constexpr const char* kFar = "Portal destination must be within 50 spaces.";
  // Reaching the ore refusal shows that the destination passed both the range test and the
  // distance test.
  constexpr const char* kPassed = "You must be on top of a Zircon ore.";
  // With the buyer at (50, 50): 200 equals MAPSIZE and fails, while 0 and "north" fail because x
  // reads as 0. (100, 100) is 50 off on both axes and passes, but one more step on either axis is
  // too far.
  const struct {
    const char* text;
    const char* answer;
  } cases[] = {
      {"/BUYPORTAL", "Usage: /buyportal <xpos>, <ypos>, <zpos>     : <zpos> can be 0(surface) or 1(underground)"},
      {"/BUYPORTAL 200, 60, 0", kRange},
      {"/BUYPORTAL 60, 200, 0", kRange},
      {"/BUYPORTAL 60, 60, 2", kRange},
      {"/BUYPORTAL 60, 60, -1", kRange},
      {"/BUYPORTAL 0, 60, 0", kRange},
      {"/BUYPORTAL north", kRange},
      {"/BUYPORTAL 60, 60", kPassed},  // a missing level is the surface
      {"/BUYPORTAL 1, 1, 0", kPassed},
      {"/BUYPORTAL 100, 100, 0", kPassed},
      {"/BUYPORTAL 101, 100, 0", kFar},
      {"/BUYPORTAL 100, 101, 0", kFar},
      {"/BUYPORTAL 50, 50, 1", kPassed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Buy(c.text);
    EXPECT_EQ(Coloured(6), One(c.answer));
  }
  world.Clear();
  // 40000 does not fit in 16 bits, so Number_Field raises. Guard logs the error under the
  // command's name, and no reply, charge or task follows.
  Buy("/BUYPORTAL 40000, 60, 0");
  EXPECT_TRUE(Said(6).empty());
  EXPECT_TRUE(Logged("Error_modTribunal_Buy_Portal : "));
  EXPECT_EQ(Gold(), 1000);
  EXPECT_EQ(Live_Tasks(), 0);
}

TEST_F(TribunalPortals, ThePurchaseTestsTheOreThenTheGoldThenBothLands) {
  const std::int32_t ore = world.Item(kOre, 50, 50);
  // The answers show the order of tests. With 999 gold and neither parcel held, the reply is about
  // gold; a spot of PLOT land (owner -1) counts as not held.
  const struct {
    const char* what;
    std::int16_t item;
    std::int32_t quantity;
    std::int32_t gold;
    std::int32_t spotOwner, destinationOwner;
    const char* answer;
  } cases[] = {
      {"two ore", kOre, 2, 1000, 6, 6, "You must be on top of 1 Zircon Ore."},
      {"another item", kRuby, 1, 1000, 6, 6, "You must be on top of 1 Zircon Ore."},
      {"999 gold and no land", kOre, 1, 999, 9, 9, "You lack the 1000 gold needed to add a portal!"},
      {"the spot not held", kOre, 1, 1000, 9, 6, "You can only add a portal to land you own or have rights to!"},
      {"the spot PLOT land", kOre, 1, 1000, -1, 6, "You can only add a portal to land you own or have rights to!"},
      {"the destination not held", kOre, 1, 1000, 6, 0, "Portal destination must be to land you own or have rights to!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Items.at(ore).ItemID = c.item;
    Items.at(ore).Quantity = c.quantity;
    Carry_Gold(PlayerAt(6), c.gold);
    Parcel(2, 2).OwnerUUID = c.spotOwner;
    Parcel(4, 4).OwnerUUID = c.destinationOwner;
    Buy("/BUYPORTAL 90, 90, 1");
    EXPECT_EQ(Coloured(6), One(c.answer));
    // A refused purchase leaves the gold, the item, its pending mark and the task list unchanged.
    EXPECT_EQ(Gold(), c.gold);
    EXPECT_EQ(Items.at(ore).ItemID, c.item);
    EXPECT_EQ(Items.at(ore).Unapproved, 0);
    EXPECT_EQ(Live_Tasks(), 0);
  }
  Parcel(2, 2).OwnerUUID = 6;
  // The PLOT check runs first, even though the last case left the destination parcel unowned.
  Open_Plot_Claim();
  Buy("/BUYPORTAL 90, 90, 1");
  EXPECT_EQ(Said(6), Texts{"Cannot modify this parcel. It is in the process of being approved by the Tribunal."});
}

TEST_F(TribunalPortals, ABoughtPortalIsPendingWithItsTaskAndSellsBackIntoOre) {
  const std::int32_t ore = world.Item(kOre, 50, 50);
  Buy("/BUYPORTAL 90, 90, 1");
  EXPECT_EQ(Coloured(6), One("Portal Added : costing 1000 gold. It just needs Tribunal approval to become automatic."));
  EXPECT_EQ(Gold(), 0);
  const ItemRecord& item = Items.at(ore);
  EXPECT_EQ(item.ItemID, kPortal);
  EXPECT_EQ(item.Data1, 90);
  EXPECT_EQ(item.Data2, 90);
  EXPECT_EQ(item.Data6, 1);
  EXPECT_EQ(item.Unapproved, -1);
  EXPECT_EQ(item.Quantity, 1);
  ASSERT_EQ(Live_Tasks(), 1);
  const TribunalTask& t = TribunalTasks.at(1);
  EXPECT_EQ(t.Kind, kTaskPortal);
  EXPECT_EQ(t.ItemIndex, ore);
  // The task sits at the buyer's cell on the surface, although the portal leads to level 1.
  EXPECT_EQ(t.X, 50);
  EXPECT_EQ(t.Y, 50);
  EXPECT_EQ(t.Z, 0);
  EXPECT_EQ(t.OwnerUUID, 6);
  // A second listing of the same portal is ignored.
  modTribunal_Add_Portal(ore, 50, 50, 0, 6);
  EXPECT_EQ(Live_Tasks(), 1);

  Parcel(2, 2).OwnerUUID = 9;
  modTribunal_Sell_Portal(6);
  EXPECT_EQ(Coloured(6), One("You can only sell portals on land you own or have rights to!"));
  Parcel(2, 2).OwnerUUID = 6;
  Open_Plot_Claim();
  modTribunal_Sell_Portal(6);
  EXPECT_EQ(Said(6),
            Texts{"Cannot sell any portals on this parcel. It is in the process of being approved by the Tribunal."});
  // The open plot claim took task slot 2, beside the portal's slot 1. Erasing it ends the
  // approval, and gold still at 0 shows that the refused sales paid nothing.
  Tribunal_Task_Erase(2);
  EXPECT_EQ(Gold(), 0);

  modTribunal_Sell_Portal(6);
  EXPECT_EQ(Coloured(6), One("Portal sold! Refund 1000 gold."));
  EXPECT_EQ(Gold(), 1000);
  EXPECT_EQ(item.ItemID, kOre);
  EXPECT_EQ(item.Data1, 0);
  EXPECT_EQ(item.Data2, 0);
  EXPECT_EQ(item.Data6, 0);
  EXPECT_EQ(item.Unapproved, 0);
  // The sale also removed the portal's pending task.
  EXPECT_EQ(Live_Tasks(), 0);
  // Selling again finds ore, not a portal.
  modTribunal_Sell_Portal(6);
  EXPECT_EQ(Said(6), Texts{"You must be on top of a Warp Portal."});
}

TEST_F(TribunalPortals, ADeclinedPortalIsOreAgainAndCannotBeSold) {
  const std::int32_t ore = world.Item(kOre, 50, 50);
  Buy("/BUYPORTAL 90, 90, 0");
  ASSERT_EQ(Items.at(ore).ItemID, kPortal);
  const std::string number = std::to_string(TribunalTasks.at(1).TaskID);
  // The decline command takes the task's TaskID, not its slot, and each of the three judges casts
  // one.
  for (std::int16_t c = 1; c <= 3; ++c) modTribunal_Decline(c, "/TRIBUNALDECLINE " + number);
  EXPECT_EQ(Items.at(ore).ItemID, kOre);
  EXPECT_EQ(Live_Tasks(), 0);
  Coloured(6);
  modTribunal_Sell_Portal(6);
  EXPECT_EQ(Said(6), Texts{"You must be on top of a Warp Portal."});
  // The decline turned the portal back into ore without paying the buyer back.
  EXPECT_EQ(Gold(), 0);
  // One cell off, nothing lies under him, which gives a different refusal.
  PlayerAt(6).Xpos = 51;
  modTribunal_Sell_Portal(6);
  EXPECT_EQ(Said(6), Texts{"You must be on top of the portal you wish to sell."});
}

}  // namespace
