/*
 * Tests Container_Action_Request from start to end. Each test sends a clsPktContainerAction
 * through Act on connection 1 and then checks the container slots, the pack, the map cells, the
 * texts and item locations sent to Hero, and whether LastActionTime moved from kNever. The
 * fixture, built on CombatTest, places a chest holding record 1 beside Hero and a bag holding
 * record 2 in his pack. world.Clear() comes before each step whose output is checked.
 */
#include "handlers/container_action.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/containers.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "protocol/messages/item_messages.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kArrow = 30, kChest = 31, kBag = 32, kPostBox = 33, kRing = 34, kRock = 35, kCurse = 36,
                       kCharm = 37;
constexpr std::int32_t kChestBox = 1, kBagBox = 2;
// No real stamp is negative, so Stamped() can tell whether the request ran to its end.
constexpr double kNever = -7;

// Hero stands at (50, 50); a chest holding ten arrows in its first slot
// stands beside him at (51, 50), and a bag in his pack slot 5 holds four.
class ContainerActionTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    ItemDef& arrow = Def(kArrow, "Arrow", ItemClassAmmo);
    arrow.Burden = 2;
    arrow.Stackable = -1;
    Def(kChest, "Chest", ItemClassContainer);
    Def(kBag, "Bag", ItemClassContainer);
    Def(kPostBox, "Post Box", ItemClassContainer).Postable = -1;
    ItemDef& ring = Def(kRing, "Ring", ItemClassJewelryFinger);
    // Only one ring may be held, and ring and charm each name the other as excluded, so either
    // check can fire whichever of the two is taken.
    ring.OneAllowed = -1;
    ring.ExcludeItem[1] = kCharm;
    Def(kRock, "Rock", ItemClassNormal);
    Def(kCurse, "Curse", ItemClassNormal).NoDrop = -1;
    Def(kCharm, "Charm", ItemClassNormal).ExcludeItem[1] = kRing;
    // Only the room check in PackRoomAndBurden comes near this stack limit, with 997 arrows in one
    // pack slot.
    Settings.ITEMSTACKLIMIT = 1000;
    Containers.Redim(5, false);
    Containers.at(kChestBox).InUse = -1;
    Containers.at(kChestBox).Slots[1] = Item(kArrow, 10);
    Containers.at(kBagBox).InUse = -1;
    Containers.at(kBagBox).Slots[1] = Item(kArrow, 4);
    chest = world.Item(kChest, 51, 50);
    Items.at(chest).ContainerIndex = kChestBox;
    Hero().Inventory.at(5) = Item(kBag);
    Hero().Inventory.at(5).ContainerIndex = kBagBox;
    Hero().MaxBurden = 1000;
    Hero().Burden = 8;  // the four arrows in the bag
    Hero().LastActionTime = kNever;
    // This clears what the setup sent, so the checks see only what the request sent.
    world.Clear();
  }
  void TearDown() override {
    Containers.Redim(0, false);
    // The rights cases give the parcel at (2, 2), the one the chest's rights checks read, an owner
    // or rights, so it is emptied again for the next test.
    Land_Owner_Map.at(2, 2) = LandParcel{};
    CombatTest::TearDown();
  }

  // Action, slot, quantity and item number go in just as a client would send them, unchecked.
  void Act(int action, int index, std::int32_t qty, std::int32_t mapiIndex) {
    clsPktContainerAction m;
    m.Action(action);
    m.Index(index);
    m.Qty(qty);
    m.MapiIndex(mapiIndex);
    Container_Action_Request(1, m);
  }
  static ItemRecord& Chest_Slot(int s) { return Containers.at(kChestBox).Slots.at(s); }
  static ItemRecord& Bag_Slot(int s) { return Containers.at(kBagBox).Slots.at(s); }
  bool Stamped() const { return Hero().LastActionTime != kNever; }
  // Only the guard's error lines start with "Error".
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const std::string& l : world.LogLines())
      if (l.rfind("Error", 0) == 0) out.push_back(l);
    return out;
  }
  // (spot, index, item, quantity) of each item location sent to Hero.
  std::vector<std::vector<std::int64_t>> Spots() const {
    std::vector<std::vector<std::int64_t>> out;
    for (const clsPktItemLocation& l : Locations()) out.push_back({l.spot(), l.Index(), l.ItemID(), l.Quantity()});
    return out;
  }
  // Container items are skipped, so the bag in slot 5 is never mistaken for a plain stack.
  static int Pack_Slot_Of(std::int16_t itemID) {
    for (int s = 1; s <= 50; ++s)
      if (Hero().Inventory.at(s).ItemID == itemID && Hero().Inventory.at(s).ContainerIndex == 0) return s;
    return 0;
  }

  std::int32_t chest = 0;
};

TEST_F(ContainerActionTest, TakingIntoThePackShowsTheSlotByWhatIsLeft) {
  struct {
    const char* what;
    std::int32_t stack, qty;
    std::vector<std::int64_t> slotShown;  // spot, index, item, quantity
    std::int32_t left;
  } cases[] = {
      {"all 5 of 5: the emptied slot", 5, 5, {31, 1, 0, 0}, 0},
      {"5 of 10 leaves 5: the record taken", 10, 5, {32, 1, kArrow, 5}, 5},
      {"3 of 10: the slot holding 7", 10, 3, {31, 1, kArrow, 7}, 7},
  };
  // Take_Out shows the taken record only when the quantity taken equals what is left. 5 of 10
  // leaves 5, so spot 32 with 5 is sent. 5 of 5 leaves 0, not 5, so the emptied slot is sent. 3 of
  // 10 leaves 7, so the slot holding 7 is sent.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Chest_Slot(1) = Item(kArrow, c.stack);
    // Pack slot 1 is cleared so each case's arrows land there, as the second location expects.
    Hero().Inventory.at(1) = ItemRecord{};
    Hero().LastActionTime = kNever;
    world.Clear();
    Act(2, 1, c.qty, chest);
    const auto spots = Spots();
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots[0], c.slotShown);
    EXPECT_EQ(spots[1], (std::vector<std::int64_t>{2, 1, kArrow, c.qty}));
    EXPECT_EQ(Hero().Inventory.at(1).Quantity, c.qty);
    EXPECT_EQ(Chest_Slot(1).Quantity, c.left);
    EXPECT_TRUE(Stamped());
    EXPECT_TRUE(Texts().empty());
  }
}

TEST_F(ContainerActionTest, QuantitiesThatTheSlotCannotGiveEndSilently) {
  // 0 is below 1, 11 is more than the chest's 10, and the large number is past any slot. In every
  // case Slot_To_Take gives null and the request ends with nothing sent.
  for (const std::int32_t qty : {0, 11, 999999999}) {
    SCOPED_TRACE(qty);
    for (const int action : {1, 2}) Act(action, 1, qty, chest);
    // The bag holds only 4, so 5 stands in for 11 there.
    for (const int action : {5, 6}) Act(action, 1, qty == 11 ? 5 : qty, 5);
    EXPECT_EQ(Chest_Slot(1).Quantity, 10);
    EXPECT_EQ(Bag_Slot(1).Quantity, 4);
    EXPECT_FALSE(Stamped());
    EXPECT_TRUE(world.sent.empty());
  }
  // An empty slot, and a container item without a record, give nothing either.
  Act(2, 2, 1, chest);
  Items.at(chest).ContainerIndex = 0;
  Act(2, 1, 1, chest);
  EXPECT_FALSE(Stamped());
  EXPECT_TRUE(world.sent.empty());
}

TEST_F(ContainerActionTest, TheGroundTakesTheOwnCellThenTheNeighboursInOrder) {
  // The rock takes Hero's own cell and the chest stands on (51, 50), so the scan goes x - 1 to x +
  // 1, each by y - 1 to y + 1, and skips those two cells.
  const std::int32_t rock = world.Item(kRock, 50, 50);
  (void)rock;
  // The chest stands on (51, 50); every arrow laid down takes its cell in turn.
  const std::vector<std::pair<int, int>> order = {{49, 49}, {49, 50}, {49, 51}, {50, 49},
                                                  {50, 51}, {51, 49}, {51, 51}};
  for (const auto& [x, y] : order) {
    world.Clear();
    Act(1, 1, 1, chest);
    const std::int32_t laid = MapItems.at(x, y, 0);
    ASSERT_NE(laid, 0) << x << "," << y;
    EXPECT_EQ(Items.at(laid).ItemID, kArrow);
    EXPECT_EQ(Items.at(laid).Quantity, 1);
    EXPECT_EQ(Items.at(laid).Xpos, x);
    EXPECT_EQ(Items.at(laid).Ypos, y);
  }
  // All nine cells are now taken, so the eighth arrow stays and the chest keeps 10 - 7 = 3.
  world.Clear();
  Hero().LastActionTime = kNever;
  Act(1, 1, 1, chest);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("No room to drop.", 6)});
  EXPECT_EQ(Chest_Slot(1).Quantity, 3);
  EXPECT_FALSE(Stamped());
}

TEST_F(ContainerActionTest, TheWholeRecordGoesToTheGroundWithTheStack) {
  // The laid item is a copy of the whole taken record, so the owner and data fields survive.
  Chest_Slot(1).OwnerUUID = 77;
  Chest_Slot(1).Data5 = 12;
  Act(1, 1, 4, chest);
  const std::int32_t laid = MapItems.at(50, 50, 0);
  ASSERT_NE(laid, 0);
  EXPECT_EQ(Items.at(laid).OwnerUUID, 77);
  EXPECT_EQ(Items.at(laid).Data5, 12);
  EXPECT_EQ(Items.at(laid).Quantity, 4);
  EXPECT_EQ(Chest_Slot(1).Quantity, 6);
  EXPECT_TRUE(Stamped());

  // A stack whose definition is gone stays in the chest.
  ItemDefs.at(kArrow).Defined = 0;
  // The cell is emptied so the refusal comes from the lost definition, not from lack of room.
  MapItems.at(50, 50, 0) = 0;
  Hero().LastActionTime = kNever;
  Act(1, 1, 1, chest);
  EXPECT_EQ(Chest_Slot(1).Quantity, 6);
  EXPECT_EQ(MapItems.at(50, 50, 0), 0);
  EXPECT_FALSE(Stamped());
}

TEST_F(ContainerActionTest, WhoMayReachIn) {
  struct {
    const char* what;
    std::function<void()> setUp;
    int action;
    std::vector<Said> texts;
    bool taken;
  } cases[] = {
      {"a plain administrator is not answered", [] { Hero().Admin = -1; }, 2, {}, false},
      {"a super administrator off his plot", [] { Hero().SuperAdmin = -1; }, 2,
       {Told("@@ not allowed off PLOT", 6)}, false},
      {"an ultra administrator anywhere", [] { Hero().SuperAdmin = Hero().UltraAdmin = -1; }, 2, {}, true},
      {"two cells away", [] { Hero().Xpos = 53; }, 2, {Told("Too far away, get closer", 6)}, false},
      {"on another level", [] { Hero().Zpos = 1; }, 2, {Told("Too far away, get closer", 6)}, false},
      {"someone else's chest on someone else's land",
       [this] {
         Items.at(chest).OwnerUUID = 99;
         Land_Owner_Map.at(2, 2).OwnerUUID = 99;
       },
       2, {Told("You do not have rights to this item.", 6)}, false},
      {"the same where items may be stolen",
       [this] {
         Items.at(chest).OwnerUUID = 99;
         Land_Owner_Map.at(2, 2).OwnerUUID = 99;
         Settings.ITEMSSTEALABLE = -1;
       },
       2, {}, true},
      {"someone else's chest on land where everyone holds rights",
       [this] {
         Items.at(chest).OwnerUUID = 99;
         Land_Owner_Map.at(2, 2).OwnerUUID = 99;
         // Going by the case name, Rights[0] grants rights to everyone, so Barred_By_Owner finds
         // the land to be the player's.
         Land_Owner_Map.at(2, 2).Rights[0] = -1;
       },
       2, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so each case puts back everything that any other case changes.
    Hero().Admin = Hero().SuperAdmin = Hero().UltraAdmin = 0;
    Hero().Xpos = 50;
    Hero().Zpos = 0;
    Hero().Inventory.at(1) = ItemRecord{};
    Items.at(chest).OwnerUUID = 0;
    Land_Owner_Map.at(2, 2) = LandParcel{};
    Settings.ITEMSSTEALABLE = 0;
    Chest_Slot(1) = Item(kArrow, 10);
    Hero().LastActionTime = kNever;
    c.setUp();
    world.Clear();
    Act(c.action, 1, 1, chest);
    EXPECT_EQ(Texts(), c.texts);
    EXPECT_EQ(Chest_Slot(1).Quantity, c.taken ? 9 : 10);
    EXPECT_EQ(Stamped(), c.taken);
  }
}

TEST_F(ContainerActionTest, LookingInNeedsReachAndRightsButAPostBoxIsOpenToAll) {
  // Two cells away: a player is told to come closer, a super administrator is out of reach.
  Hero().Xpos = 53;
  // A player who is not super gets Show_Map's own distance check: 53 - 51 = 2 is more than 1.
  Act(4, 0, 0, chest);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Get closer", 6)});
  Hero().SuperAdmin = -1;
  // This lets the super administrator past the plot check. He skips the first distance check, but
  // Out_Of_Reach still refuses him.
  Settings.ALLOWSUPERALLRIGHTS = -1;
  world.Clear();
  Act(4, 0, 0, chest);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Too far away, get closer", 6)});
  EXPECT_FALSE(Stamped());

  // A locked post box on someone else's land: anybody near looks in, only a super takes out.
  Hero().SuperAdmin = 0;
  Hero().Xpos = 50;
  // The chest's pool item is turned into a locked post box on land that belongs to someone else.
  Items.at(chest).ItemID = kPostBox;
  Items.at(chest).Locked = -1;
  Items.at(chest).OwnerUUID = 99;
  Land_Owner_Map.at(2, 2).OwnerUUID = 99;
  world.Clear();
  // For a postable box Show_Map skips the owner check, so the slot is shown and the look counts as
  // done.
  Act(4, 0, 0, chest);
  EXPECT_EQ(Spots(), (std::vector<std::vector<std::int64_t>>{{31, 1, kArrow, 10}}));
  EXPECT_TRUE(Stamped());

  // With no owner Barred_By_Owner passes, so only the lock rule in Rights_Refuse is left to
  // refuse.
  Items.at(chest).OwnerUUID = 0;
  world.Clear();
  Act(2, 1, 1, chest);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Only admins may remove these items.", 6)});
  // A super administrator never reaches Rights_Refuse, and the plot is still allowed through
  // ALLOWSUPERALLRIGHTS.
  Hero().SuperAdmin = -1;
  world.Clear();
  Act(2, 1, 1, chest);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(Chest_Slot(1).Quantity, 9);

  // An unlocked chest that is not a post box stays shut on someone else's land.
  Hero().SuperAdmin = 0;
  Items.at(chest).ItemID = kChest;
  Items.at(chest).Locked = 0;
  Items.at(chest).OwnerUUID = 99;
  world.Clear();
  // The parcel still names owner 99, and a chest is not postable, so the owner check applies.
  Act(4, 0, 0, chest);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You do not have rights to this item.", 6)});

  // A container item without a record looks empty, and that counts as done.
  Items.at(chest).OwnerUUID = 0;
  // With no container record the look ends as empty, and that still stamps the time.
  Items.at(chest).ContainerIndex = 0;
  Hero().LastActionTime = kNever;
  world.Clear();
  Act(4, 0, 0, chest);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("This container is empty.", 6)});
  EXPECT_TRUE(Stamped());
}

TEST_F(ContainerActionTest, OneAllowedAndExcludedItems) {
  // The ring lies only in the carried bag: taking it out of the bag is no second ring.
  Bag_Slot(2) = Item(kRing);
  // Action 6 leaves out what the bags hold, so the ring in the bag is not a second ring.
  Act(6, 2, 1, 5);
  EXPECT_TRUE(Texts().empty());
  EXPECT_NE(Pack_Slot_Of(kRing), 0);

  // With a ring in the bag, one from the chest is refused; so is a ring next to a charm.
  Hero().Inventory.at(Pack_Slot_Of(kRing)) = ItemRecord{};
  Bag_Slot(2) = Item(kRing);
  Chest_Slot(2) = Item(kRing);
  world.Clear();
  // Action 2 counts what the bags hold, so the ring in the bag blocks one from the chest.
  Act(2, 2, 1, chest);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You may only hold one of that item.", 6)});
  Bag_Slot(2) = ItemRecord{};
  // The ring's exclusion names the charm, so a charm in the pack refuses the ring.
  Hero().Inventory.at(9) = Item(kCharm);
  world.Clear();
  Act(2, 2, 1, chest);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Move item failed: Excluded item", 6)});
  EXPECT_EQ(Chest_Slot(2).ItemID, kRing);
  EXPECT_EQ(Pack_Slot_Of(kRing), 0);
}

TEST_F(ContainerActionTest, PackRoomAndBurden) {
  Hero().MaxBurden = 10;
  // Hero already carries more than MaxBurden, so any arrow tips the burden check.
  Hero().Burden = 16;
  Act(2, 1, 3, chest);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Move failed. You are overburdened.", 6)});

  Hero().Burden = 8;
  // Every slot except the bag's is filled, so the pack has no free slot.
  for (int s = 1; s <= 50; ++s)
    if (s != 5) Hero().Inventory.at(s) = Item(kRock);
  world.Clear();
  Act(2, 1, 1, chest);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Move failed. No room on your player.", 6)});
  // Action 6 asks room for the bag slot's whole stack.
  Hero().Inventory.at(7) = Item(kArrow, 997);
  world.Clear();
  Act(6, 1, 1, 5);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Move failed. No room on your player.", 6)});
  EXPECT_EQ(Bag_Slot(1).Quantity, 4);
  EXPECT_FALSE(Stamped());
}

TEST_F(ContainerActionTest, TheBurdenAfterTakingOutOfACarriedBag) {
  // Into the pack the arrows only change places: the weight stays.
  Act(6, 1, 3, 5);
  EXPECT_EQ(Hero().Burden, 8);
  EXPECT_EQ(Bag_Slot(1).Quantity, 1);
  EXPECT_EQ(Hero().Inventory.at(Pack_Slot_Of(kArrow)).Quantity, 3);
  EXPECT_TRUE(Stamped());

  // Onto the ground the weight leaves with them, and the client hears of it.
  Hero().Inventory.at(Pack_Slot_Of(kArrow)) = ItemRecord{};
  Hero().Burden = 8;
  world.Clear();
  // On the ground one arrow's weight leaves: 8 - 1 times 2 = 6.
  Act(5, 1, 1, 5);
  EXPECT_EQ(Hero().Burden, 6);
  ASSERT_NE(MapItems.at(50, 50, 0), 0);
  EXPECT_EQ(Items.at(MapItems.at(50, 50, 0)).ItemID, kArrow);
  const std::vector<std::uint8_t> ids = Ids();
  EXPECT_NE(std::find(ids.begin(), ids.end(), 43), ids.end()) << "the burden is sent";

  // A cursed stack never leaves the bag for the ground.
  Bag_Slot(3) = Item(kCurse);
  world.Clear();
  // A NoDrop stack ends the request silently before any cell is looked for.
  Act(5, 3, 1, 5);
  EXPECT_EQ(Bag_Slot(3).ItemID, kCurse);
  EXPECT_TRUE(world.sent.empty());
}

TEST_F(ContainerActionTest, ShowingABagAndActionsThatOnlyStampTheTime) {
  // Action 3 shows the bag's record: its slot 1 holds the four arrows.
  Act(3, 5, 0, 0);
  EXPECT_EQ(Spots(), (std::vector<std::vector<std::int64_t>>{{31, 1, kArrow, 4}}));
  EXPECT_TRUE(Stamped());

  // Actions outside 1 to 6 do nothing, yet they count as done.
  for (const int action : {0, 7}) {
    SCOPED_TRACE(action);
    Hero().LastActionTime = kNever;
    world.Clear();
    Act(action, 1, 1, chest);
    EXPECT_TRUE(world.sent.empty());
    EXPECT_EQ(Chest_Slot(1).Quantity, 10);
    EXPECT_TRUE(Stamped());
  }

  // A pack slot without a container looks empty.
  Hero().LastActionTime = kNever;
  world.Clear();
  // Pack slot 6 holds no container record, so the request answers as for an empty container.
  Act(3, 6, 0, 0);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("This container is empty.", 6)});
  EXPECT_TRUE(Stamped());
}

TEST_F(ContainerActionTest, NumbersOutsideWhatTheyNameEndInTheErrorLine) {
  struct {
    const char* what;
    int action, index;
    std::int32_t mapiIndex;
  } cases[] = {
      {"container slot 21", 2, 21, 0},
      {"container slot 0", 1, 0, 0},
      {"inventory slot 51", 6, 1, 51},
      {"inventory slot 0 to look into", 3, 0, 0},
      {"a pool index past the pool", 4, 0, 1000000},
      {"a pool entry not in use", 2, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.Clear();
    // -1 picks the pool entry right after the chest, which the test expects to be unused.
    // Otherwise 0 picks the chest.
    Act(c.action, c.index, 1, c.mapiIndex == 0 ? chest : c.mapiIndex == -1 ? chest + 1 : c.mapiIndex);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The guard's name leads the error line, and the request stops before anything is sent, taken
    // or stamped.
    EXPECT_EQ(errors[0].rfind("Error_Recv_Container_Action : ", 0), 0u) << errors[0];
    EXPECT_TRUE(world.sent.empty());
    EXPECT_EQ(Chest_Slot(1).Quantity, 10);
    EXPECT_FALSE(Stamped());
  }
}

}  // namespace
