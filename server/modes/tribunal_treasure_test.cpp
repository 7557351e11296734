// Treasure spawn points bought on one's own land, the sale of a pending item
// spawn point, the tribunal's decline of one, and item trigger numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "items/gold.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/map/map_items.h"
#include "modes/tribunal_commands.h"
#include "modes/tribunal_test_fixture.h"
#include "monsters/treasure.h"
#include "protocol/text_colors.h"

namespace {

using Texts = std::vector<std::string>;

// "Settler" (connection 6) stands at (50, 50) on parcel (2, 2), which he owns,
// with 1000 gold. Treasure groups: 1 GEMS costing 250, 2 unused, 3 HOARD
// costing 5000. Members on connections 1..3 elsewhere.
class TribunalTreasure : public TribunalTest {
 protected:
  // Item definition ids; the Ruby's definition gets no trigger number, so the Ruby cannot be
  // triggered.
  static constexpr std::int16_t kRuby = 7;
  static constexpr std::int16_t kLever = 8;  // can be given a trigger number

  void SetUp() override {
    TribunalTest::SetUp();
    // Connections 1 to 3 are tribunal members standing at (41, 45) to (43, 45), away from the
    // settler's parcel, so they can cast the three declines.
    for (std::int16_t c = 1; c <= 3; ++c) Walker(c, "Judge" + std::to_string(c), 40 + c, 45).Tribunal = -1;
    Walker(6, "Settler", 50, 50);
    // The settler's parcel belongs to UUID 6; cases set it to 9 to take his rights away.
    Parcel(2, 2).OwnerUUID = 6;
    Carry_Gold(PlayerAt(6), 1000);
    world.Definition(kRuby).Name.Assign("Ruby");
    world.Definition(kLever).Name.Assign("Lever");
    // This nonzero TriggerID in the definition is what lets modTribunal_Trigger accept a Lever.
    world.Definition(kLever).TriggerID = 1;
    // The real treasure groups are moved aside and restored in TearDown; the test table has three
    // slots with slot 2 never set, so it stays unused.
    savedGroups = std::move(TreasureGroups);
    TreasureGroups = CheckedTable<TreasureGroup>(1);
    TreasureGroups.Redim(3, false);
    Group(1, "GEMS", 250);
    Group(3, "HOARD", 5000);
    // Room for spawn records; TearDown shrinks the table again.
    ItemSpawns.Redim(20, false);
  }
  void TearDown() override {
    ItemSpawns.Redim(-1, false);
    TreasureGroups = std::move(savedGroups);
    TribunalTest::TearDown();
  }
  CheckedTable<TreasureGroup> savedGroups;

  // Marks a group in use with its name and cost, as the list and the purchase read them.
  static void Group(int g, const std::string& name, std::int32_t cost) {
    TreasureGroup& group = TreasureGroups.at(g);
    group.InUse = -1;
    group.Name = name;
    group.Cost = cost;
  }
  // What a single Answer from the command file looks like: one orange line.
  std::vector<Text> One(const std::string& text) { return {{text, kTextOrange}}; }
  static std::int32_t Gold() { return modPlayer_Total_Gold(6); }
  // The item a pending spawn leaves on its cell.
  std::int32_t Pending_Item(std::int16_t id) {
    // Places the item on the settler's cell with both pending flags set, as a pending spawn leaves
    // it.
    const std::int32_t i = world.Item(id, 50, 50);
    Items.at(i).NotMovable = -1;
    Items.at(i).Unapproved = -1;
    return i;
  }
};

TEST_F(TribunalTreasure, TheListShowsTheGroupsReadAndTheHeadingAlways) {
  modTribunal_Treasure_List(6);
  EXPECT_EQ(Coloured(6), (std::vector<Text>{{"Treasure List:\r\n", kTextBlack},
                                            {"GEMS : 250", kTextBlack},
                                            {"HOARD : 5000", kTextBlack}}));
  // With an empty table only the heading is sent.
  TreasureGroups = CheckedTable<TreasureGroup>(1);
  modTribunal_Treasure_List(6);
  EXPECT_EQ(Coloured(6), (std::vector<Text>{{"Treasure List:\r\n", kTextBlack}}));
}

TEST_F(TribunalTreasure, APurchaseMakesAPendingTreasurePointWithItsTask) {
  modTribunal_Buy_TreasureSpawn(6, "/BUYTREASURESPAWN");
  EXPECT_EQ(Coloured(6), One("Usage: /buytreasurespawn <treasurename>, <timeout>"));
  // Timeout 10 is below the least, so the record gets 30.
  modTribunal_Buy_TreasureSpawn(6, "/BUYTREASURESPAWN <gems>, 10");
  EXPECT_EQ(Coloured(6), One("Treasure Spawn Added : costing 250 gold. It just needs Tribunal approval to become movable."));
  EXPECT_EQ(Gold(), 750);
  const ItemSpawnRecord& s = ItemSpawns.at(0);
  EXPECT_EQ(s.ItemID, 1);
  EXPECT_EQ(s.IsTreasure, -1);
  EXPECT_EQ(s.Xpos, 50);
  EXPECT_EQ(s.Ypos, 50);
  EXPECT_EQ(s.Zpos, 0);
  EXPECT_EQ(s.Timeout, 30.0f);
  EXPECT_EQ(s.NextSpawn, 0.0f);
  EXPECT_EQ(s.Owner.Trimmed(), "Settler");
  EXPECT_EQ(s.UsesLeft, 100);
  EXPECT_EQ(s.Quantity, 1);
  EXPECT_EQ(s.Approved, 0);
  EXPECT_EQ(MapItems.at(50, 50, 0), 0);  // the first item comes with the next pass
  const TribunalTask& t = TribunalTasks.at(1);
  EXPECT_EQ(t.Kind, kTaskItemSpawn);
  EXPECT_EQ(t.ObjectID, 0);
  EXPECT_EQ(t.X, 50);
  EXPECT_EQ(t.Y, 50);
  EXPECT_EQ(t.OwnerUUID, 6);
  // A second purchase keeps its 45 timeout, takes the next spawn record and files a second task.
  modTribunal_Buy_TreasureSpawn(6, "/BUYTREASURESPAWN Gems, 45");
  EXPECT_EQ(ItemSpawns.at(1).Timeout, 45.0f);
  EXPECT_EQ(Live_Tasks(), 2);
}

TEST_F(TribunalTreasure, RefusedPurchasesMoveNoGoldAndFileNothing) {
  const struct {
    const char* what;
    const char* text;
    const char* answer;  // "" for the silent end through the error line
    std::int32_t owner;
    bool plotClaimOpen;
  } cases[] = {
      {"a PLOT claim is open", "/BUYTREASURESPAWN gems",
       "Cannot add any more spawns to this parcel. It is in the process of being approved by the Tribunal.", 6, true},
      {"an unknown group", "/BUYTREASURESPAWN junk, 40", "Treasure name not found: JUNK", 6, false},
      {"a group never read", "/BUYTREASURESPAWN ", "Treasure name not found: ", 6, false},
      {"too little gold, on land not held", "/BUYTREASURESPAWN hoard", "You lack the 5000 gold needed to add!", 9,
       false},
      {"land not held", "/BUYTREASURESPAWN gems", "You can only add spawns to land you own or have rights to!", 9, false},
      {"a timeout beyond 16 bits", "/BUYTREASURESPAWN gems, 99999", "", 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Tasks are reset and the world cleared before each case, so each case's answer and log stand
    // alone.
    Tribunal_Tasks_Reset();
    if (c.plotClaimOpen) Open_Plot_Claim();
    // Owner 9 is someone else, which takes away the settler's land rights.
    Parcel(2, 2).OwnerUUID = c.owner;
    world.Clear();
    modTribunal_Buy_TreasureSpawn(6, c.text);
    if (*c.answer != 0) {
      EXPECT_EQ(Coloured(6), One(c.answer));
    } else {
      EXPECT_TRUE(Said(6).empty());
      EXPECT_TRUE(Logged("Error_modTribunal_Buy_TreasureSpawn : "));
    }
    // No case moves gold, touches spawn record 0 or files a task; the open PLOT claim is the one
    // live task where it is set.
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(ItemSpawns.at(0), ItemSpawnRecord{});
    EXPECT_EQ(Live_Tasks(), c.plotClaimOpen ? 1 : 0);
  }
}

TEST_F(TribunalTreasure, SellingAPendingTreasurePointDestroysOnlyItsPendingItem) {
  // Run once with the pending item and once with a plain Ruby on the cell: the refund is 250
  // either way, but only the pending one is destroyed.
  for (const bool pending : {true, false}) {
    SCOPED_TRACE(pending);
    // Shrinking and regrowing the table empties every spawn record, so each pass buys into record
    // 0.
    ItemSpawns.Redim(-1, false);
    ItemSpawns.Redim(20, false);
    Tribunal_Tasks_Reset();
    for (int s = 1; s <= 50; ++s) PlayerAt(6).Inventory[s] = ItemRecord{};  // the last refund too
    Carry_Gold(PlayerAt(6), 1000);
    modTribunal_Buy_TreasureSpawn(6, "/BUYTREASURESPAWN gems");
    Coloured(6);
    // Placed after the purchase, since the purchase itself puts nothing on the cell.
    const std::int32_t item = pending ? Pending_Item(kRuby) : world.Item(kRuby, 50, 50);
    modTribunal_Sell_ItemSpawn(6);
    EXPECT_EQ(Coloured(6), One("Item Spawn sold! Refund 250 gold."));
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(ItemSpawns.at(0), ItemSpawnRecord{});
    EXPECT_EQ(Live_Tasks(), 0);
    EXPECT_EQ(MapItems.at(50, 50, 0), pending ? 0 : item);
    EXPECT_EQ(Items.at(item).ItemID, pending ? 0 : kRuby);
    // The surviving Ruby's cell is cleared so the next pass starts empty.
    MapItems.at(50, 50, 0) = 0;
  }
}

TEST_F(TribunalTreasure, OtherSpawnPointsRefundNothingAndFreeTheirItem) {
  // A pending-looking Ruby of 40 under a hand-made spawn whose record starts with IsTreasure and
  // Approved at 0, so the sale finds it but refunds nothing.
  const std::int32_t item = Pending_Item(kRuby);
  Items.at(item).Quantity = 40;
  ItemSpawnRecord& plain = ItemSpawns.at(2);
  plain.ItemID = kRuby;
  plain.Xpos = plain.Ypos = 50;
  modTribunal_Sell_ItemSpawn(6);
  EXPECT_EQ(Coloured(6), One("Item Spawn sold! Refund 0 gold."));
  EXPECT_EQ(Gold(), 1000);
  EXPECT_EQ(ItemSpawns.at(2), ItemSpawnRecord{});
  // Only the item's NotMovable is cleared; it stays on the map with its 40.
  EXPECT_EQ(Items.at(item).NotMovable, 0);
  EXPECT_EQ(Items.at(item).Quantity, 40);
  EXPECT_EQ(MapItems.at(50, 50, 0), item);
}

TEST_F(TribunalTreasure, ASaleFindsOnlyPendingPointsOnLandHeldAndOutsideAnOpenClaim) {
  // Each refusal in turn: no item, no spawn, an approved spawn, land not held, then an open PLOT
  // claim.
  modTribunal_Sell_ItemSpawn(6);
  EXPECT_EQ(Coloured(6), One("You must be on top of the item you wish to sell a spawn for."));
  const std::int32_t item = Pending_Item(kRuby);
  modTribunal_Sell_ItemSpawn(6);
  EXPECT_EQ(Coloured(6), One("Sorry, but no spawns are setup at this spot."));
  modTribunal_Buy_TreasureSpawn(6, "/BUYTREASURESPAWN gems");
  Coloured(6);
  ItemSpawns.at(0).Approved = -1;
  modTribunal_Sell_ItemSpawn(6);
  EXPECT_EQ(Coloured(6), One("Sorry, but no spawns are setup at this spot."));
  ItemSpawns.at(0).Approved = 0;
  Parcel(2, 2).OwnerUUID = 9;
  modTribunal_Sell_ItemSpawn(6);
  EXPECT_EQ(Coloured(6), One("You can only sell spawns on land you own or have rights to!"));
  Parcel(2, 2).OwnerUUID = 6;
  Open_Plot_Claim();
  modTribunal_Sell_ItemSpawn(6);
  EXPECT_EQ(Coloured(6),
            One("Cannot sell any spawns on this parcel. It is in the process of being approved by the Tribunal."));
  // After all the refusals the purchase's cost, its spawn, the Ruby and both tasks, the spawn's
  // and the PLOT claim, are still there.
  EXPECT_EQ(Gold(), 750);
  EXPECT_EQ(ItemSpawns.at(0).ItemID, 1);
  EXPECT_EQ(Items.at(item).ItemID, kRuby);
  EXPECT_EQ(Live_Tasks(), 2);
}

TEST_F(TribunalTreasure, ARefundAboveTheStackLimitComesInSeveralStacks) {
  // With stacks capped at 2000, the 5000 refund must be split as 2000, 2000 and 1000.
  Settings.ITEMSTACKLIMIT = 2000;
  Carry_Gold(PlayerAt(6), 5000);
  modTribunal_Buy_TreasureSpawn(6, "/BUYTREASURESPAWN hoard");
  EXPECT_EQ(Gold(), 0);
  Pending_Item(kRuby);
  Coloured(6);
  modTribunal_Sell_ItemSpawn(6);
  EXPECT_EQ(Coloured(6), One("Item Spawn sold! Refund 5000 gold."));
  EXPECT_EQ(Gold(), 5000);
  int stacks = 0;
  for (int s = 1; s <= 50; ++s) {
    const ItemRecord& slot = PlayerAt(6).Inventory[s];
    if (slot.ItemID != kGold) continue;
    ++stacks;
    EXPECT_LE(slot.Quantity, 2000);
  }
  EXPECT_EQ(stacks, 3);
}

// Members 1 to 3 each decline the purchase's task; the third decline frees the pending item and
// ends the spawn point.
TEST_F(TribunalTreasure, ThreeDeclinesFreeThePendingItemAndEndThePoint) {
  for (const bool pending : {true, false}) {
    SCOPED_TRACE(pending);
    ItemSpawns.Redim(-1, false);
    ItemSpawns.Redim(20, false);
    Tribunal_Tasks_Reset();
    modTribunal_Buy_TreasureSpawn(6, "/BUYTREASURESPAWN gems");
    const std::int32_t item = pending ? Pending_Item(kRuby) : world.Item(kRuby, 50, 50);
    if (!pending) Items.at(item).NotMovable = -1;  // held fast by the land's owner, not by the spawn
    // The typed number is the task's TaskID, not its slot.
    const std::string number = std::to_string(TribunalTasks.at(1).TaskID);
    world.Clear();
    for (std::int16_t c = 1; c <= 3; ++c) modTribunal_Decline(c, "/TRIBUNALDECLINE " + number);
    // Only the item with both pending flags is freed; the one with just NotMovable set keeps it.
    EXPECT_EQ(Items.at(item).NotMovable, pending ? 0 : -1);
    EXPECT_EQ(ItemSpawns.at(0), ItemSpawnRecord{});
    EXPECT_EQ(Live_Tasks(), 0);
    // The name in the message comes from the item lying on the cell.
    EXPECT_TRUE(Logged("The item spawn Ruby at (50, 50) has been declined!"));
    MapItems.at(50, 50, 0) = 0;
  }
}

TEST_F(TribunalTreasure, TriggerNumbers) {
  // Before any item lies on the cell the command is refused.
  modTribunal_Trigger(6, "/TRIGGER 4");
  EXPECT_EQ(Coloured(6), One("You must be on an item!"));
  const std::int32_t lever = world.Item(kLever, 50, 50);
  Items.at(lever).TriggerID = 2;
  Items.at(lever).NoDegrade = -1;
  const struct {
    const char* text;
    Texts answer;
  } cases[] = {
      {"/TRIGGER", {"Item Trigger = 2"}},
      {"/TRIGGER four", {}},
      {"/TRIGGER -1", {"Trigger must be >= 0"}},
      {"/TRIGGER 4", {"Trigger set : 4"}},
      {"/TRIGGER", {"Item Trigger = 4"}},
  };
  // The cases run in order on the same lever: read 2, ignore a word, refuse -1, set 4, read 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    modTribunal_Trigger(6, c.text);
    EXPECT_EQ(Said(6), c.answer);
  }
  EXPECT_EQ(Items.at(lever).TriggerID, 4);
  // Setting the number also cleared the lever's NoDegrade.
  EXPECT_EQ(Items.at(lever).NoDegrade, 0);

  // A number that items on others' land carry is theirs; one on his own land, or 0, is free.
  const std::int32_t theirs = world.Item(kRuby, 150, 150);
  const std::int32_t mine = world.Item(kRuby, 55, 55);
  Items.at(theirs).TriggerID = 7;
  Items.at(mine).TriggerID = 8;
  modTribunal_Trigger(6, "/TRIGGER 7");
  EXPECT_EQ(Coloured(6), One("That trigger number is in use on land you do not hold."));
  EXPECT_EQ(Items.at(lever).TriggerID, 4);
  modTribunal_Trigger(6, "/TRIGGER 8");
  EXPECT_EQ(Said(6), Texts{"Trigger set : 8"});
  // Now the item on other land carries 0 too, yet 0 is still accepted because it is never checked.
  Items.at(theirs).TriggerID = 0;
  modTribunal_Trigger(6, "/TRIGGER 0");
  EXPECT_EQ(Said(6), Texts{"Trigger set : 0"});

  world.Clear();
  // 40000 lies beyond 16 bits, so the command fails with an error logged and no answer.
  modTribunal_Trigger(6, "/TRIGGER 40000");
  EXPECT_TRUE(Said(6).empty());
  EXPECT_TRUE(Logged("Error_modTribunal_Trigger : "));
}

TEST_F(TribunalTreasure, TriggerRefusals) {
  // A Ruby's definition has no trigger number, so the first attempt is refused.
  const std::int32_t ruby = world.Item(kRuby, 50, 50);
  modTribunal_Trigger(6, "/TRIGGER 3");
  EXPECT_EQ(Coloured(6), One("This item can NOT be triggered"));
  Items.at(ruby).ItemID = kLever;
  // With the item made a Lever the trigger check passes, and the open PLOT claim then refuses the
  // change.
  Open_Plot_Claim();
  modTribunal_Trigger(6, "/TRIGGER 3");
  EXPECT_EQ(Coloured(6),
            One("Cannot add any more spawns to this parcel. It is in the process of being approved by the Tribunal."));
  // Reading the number still works during the claim.
  modTribunal_Trigger(6, "/TRIGGER");
  EXPECT_EQ(Said(6), Texts{"Item Trigger = 0"});
  // Without land rights even the read is refused, and the number never changed.
  Parcel(2, 2).OwnerUUID = 9;
  modTribunal_Trigger(6, "/TRIGGER");
  EXPECT_EQ(Coloured(6), One("You do not have rights!"));
  EXPECT_EQ(Items.at(ruby).TriggerID, 0);
}

}  // namespace
