/*
 * Checks the shared move rules by sending whole requests, mostly both as a push from (10, 11) or a
 * pick-up and as a drop from pack slot 2, so the two wordings and the checks that only one path
 * makes are both covered. After each round the map cells are cleared by hand, because later rounds
 * lay new items on the same cells. Setting a definition flag to -1 turns it on.
 */
#include "items/moves/move_rules.h"

#include <functional>

#include "guilds/land_parcels.h"
#include "items/containers.h"
#include "items/moves/move_test_fixture.h"
#include "players/store/player_directory.h"
#include "testkit/scripted_random.h"

namespace {

enum : std::int16_t { kStone = 1, kMine, kDebris, kChest, kTrap, kBoulder, kScroll, kMailbox, kBag, kGem };

class MoveRulesTest : public MoveTest {
 protected:
  void SetUp() override {
    MoveTest::SetUp();
    // The stone is stackable here, and the merge test resets it every round because one case turns
    // it off.
    Def(kStone, "Stone").Stackable = -1;
    Def(kMine, "Mine").ExplodeOnMove = -1;
    Def(kDebris, "Debris");
    Def(kChest, "Chest", ItemClassContainer);
    Def(kTrap, "Trap", ItemClassTrap).TrapEffect = 2;
    Def(kBoulder, "Boulder");
    Def(kScroll, "Scroll").Postable = -1;
    Def(kMailbox, "Mailbox", ItemClassContainer).Postable = -1;
    Def(kBag, "Bag", ItemClassContainer);
    Def(kGem, "Gem");
    // The blast debris gets its own item number so the test can tell it apart from the mine.
    Settings.EXPLODEDEBRIS = kDebris;
    // uuid 5 is the owner whose name appears in the refusal and theft texts.
    PlayerDirectory.at(5).Name.Assign("Owner");
  }
  ScriptedRandom draws;
};

TEST_F(MoveRulesTest, ABoobyTrapGoesOffAndLeavesShortLivedDebris) {
  // Both pick-up (2) and push (1) set off the mine.
  for (const int type : {2, 1}) {
    const std::int32_t mine = Lay(kMine, 11, 11);
    world.Clear();
    Move(1, type, mine, 11, 9);
    const auto said = view_test::TextsTo(world, 1);
    // Only the first two texts are fixed, in colours 6 then 3; anything after them comes from the
    // explosion.
    ASSERT_GE(said.size(), 2u) << type;  // the blast may say more
    EXPECT_EQ(said[0], view_test::Told("Booby Trap!!!", 6));
    EXPECT_EQ(said[1], view_test::Told("Booby Trap!!!", 3));
    const std::int32_t debris = At(11, 11);
    ASSERT_NE(debris, 0);
    EXPECT_EQ(Items.at(debris).ItemID, kDebris);
    EXPECT_EQ(Items.at(debris).Lifetime, 6);
    // Nothing reached the target cell or the pack, and the debris is deleted so the next round
    // starts clean.
    EXPECT_EQ(At(11, 9), 0);
    EXPECT_EQ(Mover().Inventory[1].ItemID, 0);
    modItem_Del_Item(debris, 0);
  }
}

TEST_F(MoveRulesTest, SomeoneElsesItemNeedsStealingOrOwnLand) {
  struct Case {
    const char* what;
    std::int16_t stealable;
    std::int32_t parcelOwner;
    bool moved;
  };
  // A parcel owner of 1 is the mover, so the third case is the mover's own land.
  for (const Case& c : {Case{"owned, not stealable", 0, 0, false}, Case{"stealable", -1, 0, true},
                        Case{"on the mover's own land", 0, 1, true}}) {
    for (const int type : {2, 1}) {
      Settings.ITEMSSTEALABLE = c.stealable;
      Land_Owner_Map.at(0, 0).OwnerUUID = c.parcelOwner;
      Mover().Inventory[1] = BlankItem;
      const std::int32_t gem = Lay(kGem, 11, 11);
      Items.at(gem).OwnerUUID = 5;
      world.Clear();
      Move(1, type, gem, 11, 9);
      // The item counts as moved when its cell (11, 11) is empty afterwards.
      EXPECT_EQ(At(11, 11) == 0, c.moved) << c.what << " type " << type;
      if (!c.moved) {
        EXPECT_EQ(LastText(), "Pickup item failed. Item is owned by Owner") << c.what << " type " << type;
      }
      if (At(11, 11) != 0) modItem_Del_Item(At(11, 11), 0);
      if (At(11, 9) != 0) modItem_Del_Item(At(11, 9), 0);
    }
  }
}

TEST_F(MoveRulesTest, TheTheftLineNamesTakerItemAndOwner) {
  Theft theft{true, 5};
  EXPECT_EQ(Move_Theft_Text(1, theft, " took ", kGem), "Mover took Gem from Owner");
  EXPECT_EQ(Move_Theft_Text(1, theft, " moved ", kGem), "Mover moved Gem from Owner");
}

// A parcel owner of -1 stands for PLOT land, and NoItemDecay -1 turns its decay off. Each case
// checks a push and a drop. The push starts with lifetime 3, and expected values of 0 or 9 show
// that the move replaces it.
TEST_F(MoveRulesTest, WhereAnItemLandsDecidesItsOwner) {
  struct Case {
    const char* what;
    std::int32_t parcelOwner;
    std::int16_t noDecay;
    std::int16_t stealable;
    std::int16_t admin;
    std::int32_t owner;
    std::int16_t lifetime;
  };
  const std::vector<Case> cases = {
      {"own land", 1, 0, 0, 0, 1, 0},
      {"PLOT land that decays", -1, 0, 0, 0, 0, 9},
      {"PLOT land without decay", -1, -1, 0, 0, 0, 0},
      {"PLOT land, administrator", -1, 0, 0, -1, 0, 0},
      {"someone else's land", 7, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Land_Owner_Map.at(0, 0).OwnerUUID = c.parcelOwner;
    Land_Owner_Map.at(0, 0).NoItemDecay = c.noDecay;
    Settings.ITEMSSTEALABLE = c.stealable;
    Mover().Admin = Mover().SuperAdmin = Mover().UltraAdmin = c.admin;
    // A temporary item pushed next door.
    const std::int32_t pushed = Lay(kGem, 11, 11);
    Items.at(pushed).Lifetime = 3;
    Move(1, 1, pushed, 11, 9);
    ASSERT_EQ(At(11, 9), pushed) << c.what;
    // For an administrator only the drop result is checked.
    if (c.admin == 0) {
      EXPECT_EQ(Items.at(pushed).OwnerUUID, c.owner) << c.what;
      EXPECT_EQ(Items.at(pushed).Lifetime, c.lifetime) << c.what;
    }
    modItem_Del_Item(pushed, 0);
    // A drop lands the same way.
    Mover().Inventory[4] = Stack(kGem, 1);
    Move(1, 3, 4, 9, 9);
    ASSERT_NE(At(9, 9), 0) << c.what;
    EXPECT_EQ(Items.at(At(9, 9)).OwnerUUID, c.owner) << c.what;
    EXPECT_EQ(Items.at(At(9, 9)).Lifetime, c.lifetime) << c.what;
    modItem_Del_Item(At(9, 9), 0);
  }
  // Stealable items always belong to whoever dropped them, and stay.
  Mover().Admin = Mover().SuperAdmin = Mover().UltraAdmin = 0;
  Settings.ITEMSSTEALABLE = -1;
  Land_Owner_Map.at(0, 0).OwnerUUID = -1;
  Land_Owner_Map.at(0, 0).NoItemDecay = 0;
  Mover().Inventory[4] = Stack(kGem, 1);
  Move(1, 3, 4, 9, 9);
  EXPECT_EQ(Items.at(At(9, 9)).OwnerUUID, 1);
  EXPECT_EQ(Items.at(At(9, 9)).Lifetime, 0);
}

// The fixture's stack limit is 1000, so a target of 990 takes the 10 moved exactly and 991
// overflows. Each setUp changes the target and the moved record: the pack copy for a drop, the map
// record for a push.
TEST_F(MoveRulesTest, StacksMergeOnlyWhenNothingStandsAgainstIt) {
  struct Case {
    const char* what;
    std::function<void(ItemRecord& target, ItemRecord& moved)> setUp;
    const char* refusal;  // nullptr: they merge
  };
  const std::vector<Case> cases = {
      {"at the limit", [](ItemRecord& t, ItemRecord&) { t.Quantity = 990; }, nullptr},
      {"over the limit", [](ItemRecord& t, ItemRecord&) { t.Quantity = 991; }, "Move item failed. Quantity overflow."},
      {"not stackable", [](ItemRecord&, ItemRecord&) { ItemDefs.at(kStone).Stackable = 0; },
       "Move item failed. Items not stackable."},
      {"target has data", [](ItemRecord& t, ItemRecord& m) { t.Data1 = m.Data1 = 4; },
       "Move item failed. Items have different data."},
      {"moved item has writing", [](ItemRecord&, ItemRecord& m) { m.TextIndex = 3; },
       "These item(s) have writing on them and cannot be merged/stacked"},
  };
  for (const Case& c : cases) {
    for (const bool drop : {false, true}) {
      ItemDefs.at(kStone).Stackable = -1;
      const std::int32_t target = Lay(kStone, 11, 11, 5);
      ItemRecord moved = Stack(kStone, 10);
      std::int32_t pushed = 0;
      if (drop) {
        c.setUp(Items.at(target), moved);
        Mover().Inventory[2] = moved;
      } else {
        pushed = Lay(kStone, 10, 11, 10);
        c.setUp(Items.at(target), Items.at(pushed));
      }
      const std::int32_t before = Items.at(target).Quantity;
      world.Clear();
      Move(1, drop ? 3 : 1, drop ? 2 : pushed, 11, 11);
      if (c.refusal == nullptr) {
        EXPECT_EQ(Items.at(target).Quantity, before + 10) << c.what;
        EXPECT_TRUE(Texts().empty()) << c.what;
      } else {
        EXPECT_EQ(LastText(), c.refusal) << c.what << (drop ? " drop" : " push");
        EXPECT_EQ(Items.at(target).Quantity, before) << c.what;
        // When refused, the moved stone stays in slot 2, or the pushed record stays at (10, 11).
        EXPECT_EQ(drop ? Mover().Inventory[2].ItemID : At(10, 11), drop ? kStone : pushed) << c.what;
      }
      Mover().Inventory[2] = BlankItem;
      for (const int x : {10, 11}) {
        if (At(x, 11) != 0) {
          // TextIndex 3 was set by hand with no writing behind it, so it is zeroed before the item
          // is deleted.
          Items.at(At(x, 11)).TextIndex = 0;
          modItem_Del_Item(At(x, 11), 0);
        }
      }
    }
  }
  // Pushing a stack onto its own cell merges it with itself, which is refused.
  const std::int32_t self = Lay(kStone, 11, 11, 5);
  Move(1, 1, self, 11, 11);
  EXPECT_EQ(LastText(), "Move item failed. Cannot merge self.");
}

// Each case trips exactly one step of Move_Container_For. The cases run in the order the steps are
// checked, and each one is tried as a push and as a drop. A drop refusal of nullptr where the push
// is refused marks a check that only a push makes.
TEST_F(MoveRulesTest, ContainerRuleStepsInOrder) {
  struct Case {
    const char* what;
    std::int16_t target;
    std::int16_t moved;
    std::function<void(std::int32_t target)> setUp;
    const char* pushRefusal;  // nullptr: it goes in
    const char* dropRefusal;
  };
  const auto none = [](std::int32_t) {};
  const std::vector<Case> cases = {
      {"not pick-up-able", kChest, kBoulder, [](std::int32_t) { ItemDefs.at(kBoulder).NotPickupable = -1; },
       "That object is not allowed in containers.", nullptr},
      {"onto a plain item", kGem, kBoulder, none, "Move item failed. Blocked.", "Move item failed. Blocked."},
      {"a container into a container", kChest, kBag, none,
       "Move item failed. You cannot put a container inside a container.",
       "You cannot put a container inside a container."},
      {"not containerable", kChest, kBoulder, [](std::int32_t) { ItemDefs.at(kBoulder).NotContainerable = -1; },
       "Move item failed. You cannot put this item inside a container.",
       "You cannot put this item inside a container."},
      {"a stack of chests", kChest, kBoulder, [](std::int32_t t) { Items.at(t).Quantity = 2; },
       "Container quantity must be 1", "Container quantity must be 1"},
      {"postable only", kMailbox, kBoulder, none, "Sorry, only postable items like parchment may be place on this item",
       "Sorry, only postable items like parchment may be place on this item"},
      {"postable into the mailbox", kMailbox, kScroll, none, nullptr, nullptr},
      {"a full chest", kChest, kBoulder,
       [](std::int32_t t) {
         Items.at(t).ContainerIndex = modItem_Get_New_Container();
         // All 20 slots are filled, so the room check fails while every earlier step passes.
         for (int s = 1; s <= 20; ++s) Containers.at(Items.at(t).ContainerIndex).Slots[s] = Stack(kGem, 1);
       },
       "Move failed. No room in the container", "Move failed. No room in the container"},
      {"into an empty chest", kChest, kBoulder, none, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    for (const bool drop : {false, true}) {
      // Flags set by a previous case are cleared before the next one lays its items.
      ItemDefs.at(kBoulder).NotPickupable = ItemDefs.at(kBoulder).NotContainerable = 0;
      const std::int32_t target = Lay(c.target, 11, 11);
      c.setUp(target);
      std::int32_t pushed = 0;
      if (drop) {
        Mover().Inventory[2] = Stack(c.moved, 1);
      } else {
        pushed = Lay(c.moved, 10, 11);
      }
      world.Clear();
      Move(1, drop ? 3 : 1, drop ? 2 : pushed, 11, 11);
      const char* refusal = drop ? c.dropRefusal : c.pushRefusal;
      const std::string label = std::string(c.what).append(drop ? " drop" : " push");
      // The container index is read after the move, because the rule creates it on first use.
      const std::int32_t box = Items.at(target).ContainerIndex;
      if (refusal == nullptr) {
        EXPECT_TRUE(Texts().empty()) << label;
        ASSERT_GT(box, 0) << label;
        EXPECT_EQ(Containers.at(box).Slots[1].ItemID, c.moved) << label;
        EXPECT_EQ(drop ? Mover().Inventory[2].ItemID : At(10, 11), 0) << label;
      } else {
        EXPECT_EQ(LastText(), refusal) << label;
        // A refused item is still in the pack slot or still lying at (10, 11).
        EXPECT_EQ(drop ? Mover().Inventory[2].ItemID : Items.at(At(10, 11)).ItemID, c.moved) << label;
      }
      Mover().Inventory[2] = BlankItem;
      for (const int x : {10, 11}) {
        if (At(x, 11) != 0) modItem_Del_Item(At(x, 11), 0);
      }
    }
  }
}

TEST_F(MoveRulesTest, MovingOntoATrapSetsItOff) {
  const std::int32_t trap = Lay(kTrap, 11, 11);
  // Data1 5 is the trap's setting; the test only needs it to hurt, and checks that the mover's
  // life dropped.
  Items.at(trap).Data1 = 5;
  const std::int32_t gem = Lay(kGem, 10, 11);
  Mover().Life = Mover().MaxLife = 50;
  Move(1, 1, gem, 11, 11);
  // The trap effect may send more texts, so only the first is checked. The gem stays at (10, 11).
  EXPECT_EQ(Texts().front(), "Move item failed. Blocked. You set off a trap!");
  EXPECT_LT(Mover().Life, 50);
  EXPECT_EQ(At(10, 11), gem);
}

TEST_F(MoveRulesTest, ALinkedContainerWithoutRoomRefuses) {
  const std::int32_t chest = Lay(kChest, 11, 11);
  const std::int32_t partner = Lay(kChest, 20, 20);
  // The shared ContainerLink 77 ties the two chests. The target chest has no container of its own
  // yet; the partner's container is full with all 20 slots taken.
  Items.at(chest).ContainerLink = Items.at(partner).ContainerLink = 77;
  Items.at(partner).ContainerIndex = modItem_Get_New_Container();
  for (int s = 1; s <= 20; ++s) Containers.at(Items.at(partner).ContainerIndex).Slots[s] = Stack(kGem, 1);
  Mover().Inventory[2] = Stack(kBoulder, 1);
  Move(1, 3, 2, 11, 11);
  EXPECT_EQ(LastText(), "Move failed. No room in the linked container");
  EXPECT_EQ(Mover().Inventory[2].ItemID, kBoulder);
  // With room, the item goes to the partner's container.
  Containers.at(Items.at(partner).ContainerIndex).Slots[20] = BlankItem;
  Move(1, 3, 2, 11, 11);
  EXPECT_EQ(Containers.at(Items.at(partner).ContainerIndex).Slots[20].ItemID, kBoulder);
  EXPECT_EQ(Mover().Inventory[2].ItemID, 0);
}

}  // namespace
