/*
 * Tests the inventory functions and two carried-item helpers against a SmallWorld with one
 * character, fetched as PlayerAt(1), on cell (20, 20) with MaxBurden 100, and six item definitions
 * that SetUp prepares. The cases cover which fields split a stack, where an add lands and when it
 * falls to the ground, the carried weight with its over-burdened messages, containers,
 * administrators, removal, the burden test and damage from harmful carried items. Each test reads
 * results through the character's record, the item pool, map cells, the texts and messages sent to
 * connection 1, and the log lines.
 */
#include "items/inventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/settings.h"
#include "items/carried_items.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"

namespace {

using view_test::Said;
using view_test::TextsTo;
using view_test::Told;

constexpr std::int16_t kArrow = 1;  // stackable, weight 1
constexpr std::int16_t kSword = 2;  // not stackable, weight 10
constexpr std::int16_t kLamp = 3;   // gives light
constexpr std::int16_t kAnvil = 4;  // weight 500
constexpr std::int16_t kFeather = 5;  // weightless
constexpr std::int16_t kRock = 6;     // fills map cells

const std::string kOver = "WARNING! You are OVER BURDENED. Reducing skills.";

class InventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stack limit of 100,000 is what StacksOnlyWithinTheLimit tests against, and the owner
    // decay of 30 reappears as OwnerDegradeCount on an item put on the ground.
    Settings.ITEMSTACKLIMIT = 100000;
    Settings.ITEMOWNERDECAY = 30;
    ItemDef& arrow = world.Definition(kArrow);
    arrow.Name.Assign("Arrow");
    arrow.Stackable = -1;
    arrow.Burden = 1;
    world.Definition(kSword).Burden = 10;
    world.Definition(kSword).Name.Assign("Sword");
    world.Definition(kLamp).Light = 3;
    world.Definition(kAnvil).Burden = 500;
    world.Definition(kFeather).Burden = 0;
    world.Definition(kRock);
    PlayerRecord& p = world.Character(1, 1, 20, 20);
    p.MaxBurden = 100;
    p.Skill[3].Trained = -1;  // so a resent skill list shows
    // Clears what setup produced, so the message, text and log checks count only what each test
    // itself causes.
    world.Clear();
  }
  PlayerRecord& Me() { return PlayerAt(1); }
  static ItemRecord Stack(std::int16_t id, std::int32_t quantity) {
    ItemRecord r;
    r.ItemID = id;
    r.Quantity = quantity;
    return r;
  }
  void Fill_Inventory(std::int16_t id) {
    for (int s = 1; s <= 50; ++s) Me().Inventory[s] = Stack(id, 1);
  }
  // Counts the messages sent to connection 1 whose first byte is id. 36 marks a skill list and 43
  // the burden figures, as the helper below and a test comment name them.
  int Sent_With_Id(std::uint8_t id) const {
    int n = 0;
    for (const auto& m : world.SentTo(1))
      if (!m.empty() && m[0] == id) ++n;
    return n;
  }
  int Skill_Lists_Sent() const { return Sent_With_Id(36); }
  SmallWorld world;
};

// Quantity, Quality, OwnerUUID, Durability and Lifetime may differ within one stack; ItemID,
// UsesLeft, Data8, Data1, WeaponWear and MagicWeaponDamage may not. Each case is checked in both
// argument orders, so the comparison must be symmetric.
TEST(ItemEquality, WhichFieldsSplitAStack) {
  struct Case {
    const char* field;
    void (*change)(ItemRecord&);
    bool equal;
  } cases[] = {
      {"Quantity", [](ItemRecord& r) { r.Quantity = 9; }, true},
      {"Quality", [](ItemRecord& r) { r.Quality = 3; }, true},
      {"OwnerUUID", [](ItemRecord& r) { r.OwnerUUID = 77; }, true},
      {"Durability", [](ItemRecord& r) { r.Durability = 5; }, true},
      {"Lifetime", [](ItemRecord& r) { r.Lifetime = 5; }, true},
      {"ItemID", [](ItemRecord& r) { r.ItemID = 2; }, false},
      {"UsesLeft", [](ItemRecord& r) { r.UsesLeft = 4; }, false},
      {"Data8", [](ItemRecord& r) { r.Data8 = 1; }, false},
      {"Data1", [](ItemRecord& r) { r.Data1 = 1; }, false},
      {"WeaponWear", [](ItemRecord& r) { r.WeaponWear = 1; }, false},
      {"MagicWeaponDamage", [](ItemRecord& r) { r.MagicWeaponDamage = 1; }, false},
  };
  for (const Case& c : cases) {
    ItemRecord a;
    a.ItemID = 1;
    a.Quantity = 1;
    ItemRecord b = a;
    c.change(b);
    EXPECT_EQ(modItem_Is_Equal(a, b), c.equal) << c.field;
    EXPECT_EQ(modItem_Is_Equal(b, a), c.equal) << c.field;
  }
}

// Two copies holding the same container or text index are still unequal, and so is a plain item
// compared with such a copy.
TEST(ItemEquality, ContainersAndWritingsNeverShareAStack) {
  ItemRecord a;
  a.ItemID = 1;
  for (auto field : {&ItemRecord::ContainerIndex, &ItemRecord::TextIndex}) {
    ItemRecord box = a;
    box.*field = 4;
    ItemRecord same = box;
    EXPECT_FALSE(modItem_Is_Equal(box, same));
    EXPECT_FALSE(modItem_Is_Equal(a, box));
  }
}

TEST_F(InventoryTest, StacksOnlyWithinTheLimit) {
  struct Case {
    std::int32_t adding;
    int slot;
    std::int32_t slot3, slot5;
  } cases[] = {
      // 99,990 + 20 passes 100,000: the next equal stack takes it.
      {20, 5, 99990, 30},
      // exactly 100,000 is allowed.
      {10, 3, 100000, 10},
  };
  // Arrows weigh 1, so the burden, reset to 0 for each case, must end equal to the quantity added.
  // For example, 99,990 + 20 = 100,010 goes past 100,000, so slot 3 is skipped and slot 5 grows
  // from 10 to 30.
  for (const Case& c : cases) {
    Me().Inventory[3] = Stack(kArrow, 99990);
    Me().Inventory[5] = Stack(kArrow, 10);
    Me().Burden = 0;
    EXPECT_EQ(modItem_Add_To_Player(1, Stack(kArrow, c.adding), 0, -1), c.slot) << c.adding;
    EXPECT_EQ(Me().Inventory[3].Quantity, c.slot3) << c.adding;
    EXPECT_EQ(Me().Inventory[5].Quantity, c.slot5) << c.adding;
    EXPECT_EQ(Me().Burden, c.adding) << c.adding;
  }
  // No equal stack with room: the first empty slot, its lifetime cleared.
  Me().Inventory[5].Quantity = 99990;
  // Both stacks now hold 99,990, so neither has room for 20, and the arrows go to empty slot 1
  // with the Lifetime of 7 reset to 0.
  ItemRecord more = Stack(kArrow, 20);
  more.Lifetime = 7;
  EXPECT_EQ(modItem_Add_To_Player(1, more, 0, -1), 1);
  EXPECT_EQ(Me().Inventory[1].Quantity, 20);
  EXPECT_EQ(Me().Inventory[1].Lifetime, 0);
}

TEST_F(InventoryTest, WhereAnItemGoesByStackFirstAndStackable) {
  struct Case {
    const char* what;
    std::int16_t id;
    bool full;
    std::int16_t stackFirst;
    int slot;
  } cases[] = {
      {"empty slot before an equal stack", kArrow, false, 0, 1},
      {"stack first", kArrow, false, -1, 7},
      {"stack first ignores Stackable", kSword, false, -1, 7},
      {"full: a stackable item stacks anyway", kArrow, true, 0, 7},
      {"full: a non-stackable item goes to the ground", kSword, true, 0, -1},
      {"full: stack first still stacks it", kSword, true, -1, 7},
  };
  // Each case starts either all empty or all rocks, with 4 of the item in slot 7. StackFirst
  // stacks even a sword, whose Stackable stays unset. Without StackFirst an empty slot 1 comes
  // first, and only on a full inventory does the Stackable arrow join slot 7 while the sword goes
  // to the ground.
  for (const Case& c : cases) {
    for (int s = 1; s <= 50; ++s) Me().Inventory[s] = c.full ? Stack(kRock, 1) : BlankItem;
    Me().Inventory[7] = Stack(c.id, 4);
    EXPECT_EQ(modItem_Add_To_Player(1, Stack(c.id, 1), 0, c.stackFirst), c.slot) << c.what;
  }
}

TEST_F(InventoryTest, AFullInventoryPutsTheItemOnTheGroundInRingOrder) {
  Fill_Inventory(kRock);
  // The first ring tries (-1,-1), (-1,0), (-1,1), (0,-1) and then the own cell.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{19, 19}, {19, 20}, {19, 21}, {20, 19}}) world.Item(kRock, x, y);
  Me().Burden = 40;
  ItemRecord sword = Stack(kSword, 1);
  sword.Data1 = 12;

  // The sword never enters the inventory, so the burden stays 40. The ground copy keeps Data1, is
  // owned by the character's UUID with the owner decay of 30, and the -1 Warn brings the text in
  // colour 17.
  EXPECT_EQ(modItem_Add_To_Player(1, sword, -1, 0), -1);

  const std::int32_t k = MapItems.at(20, 20, 0);
  ASSERT_NE(k, 0);
  EXPECT_EQ(Items.at(k).ItemID, kSword);
  EXPECT_EQ(Items.at(k).Data1, 12);
  EXPECT_EQ(Items.at(k).OwnerUUID, Me().UUID);
  EXPECT_EQ(Items.at(k).OwnerDegradeCount, 30);
  EXPECT_EQ(Me().Burden, 40);
  EXPECT_EQ(TextsTo(world, 1),
            std::vector<Said>{Told("Warning: no room on player. Item was placed on the ground.", 17)});
}

TEST_F(InventoryTest, NoFreeCellLosesTheItemWithALogLine) {
  Fill_Inventory(kRock);
  // Every level-0 cell already holds an item, so no ground cell is free.
  for (int x = 0; x <= Settings.MAPSIZE; ++x)
    for (int y = 0; y <= Settings.MAPSIZE; ++y) MapItems.at(x, y, 0) = 1;
  ItemRecord sword = Stack(kSword, 3);
  sword.Data1 = 4;
  sword.Data2 = -2;
  const int poolBefore = Items.Upper();

  // Warn is 0 here, yet the loss text is still sent. The pool's upper bound is unchanged, and the
  // log line gives the character, the definition name, Data1, Data2 and the quantity.
  EXPECT_EQ(modItem_Add_To_Player(1, sword, 0, 0), -1);

  EXPECT_EQ(Items.Upper(), poolBefore);
  EXPECT_EQ(TextsTo(world, 1),
            std::vector<Said>{Told("Warning: no room on player, item may have been lost. Let an @@@ Admin know.", 17)});
  const auto lines = world.LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "WARNING_modItem_Add_To_Player: NO ROOM ON PLAYER= Walker  Item= Sword : data=4, -2 : Qty= 3"),
            lines.end());
}

TEST_F(InventoryTest, AddingKeepsTheBurdenAndWarnsWhenOver) {
  Me().Burden = 60;
  // Three swords at 10 each take 60 to 90, which is within 100, so nothing changes state. Two more
  // take it to 110, which sets BurdenChanged to -1, sends the warning in colour 3 and one skill
  // list. The burden figures go out after both adds.
  EXPECT_EQ(modItem_Add_To_Player(1, Stack(kSword, 3), -1, 0), 1);  // 60 + 30: still within 100
  EXPECT_EQ(Me().Burden, 90);
  EXPECT_EQ(Me().BurdenChanged, 0);
  EXPECT_TRUE(TextsTo(world, 1).empty());
  EXPECT_EQ(Skill_Lists_Sent(), 0);

  EXPECT_EQ(modItem_Add_To_Player(1, Stack(kSword, 2), -1, 0), 2);
  EXPECT_EQ(Me().Burden, 110);
  EXPECT_EQ(Me().BurdenChanged, -1);
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told(kOver, 3)});
  EXPECT_EQ(Skill_Lists_Sent(), 1);
  EXPECT_EQ(Sent_With_Id(43), 2);  // the burden figures after each add
}

TEST_F(InventoryTest, AContainerAddsWhatItHolds) {
  Containers.Redim(5, false);
  Containers.at(4).InUse = -1;
  // The bag weighs 10 plus the container's ItemTotal of 25, so the burden is 35, and removing the
  // slot with UpdateBurden takes all 35 back off.
  Containers.at(4).ItemTotal = 25;
  ItemRecord bag = Stack(kSword, 1);
  bag.ContainerIndex = 4;
  ASSERT_EQ(modItem_Add_To_Player(1, bag, 0, 0), 1);
  EXPECT_EQ(Me().Burden, 35);
  EXPECT_EQ(Me().Inventory[1].ContainerIndex, 4);
  modItem_Remove_From_Player(1, 1, 0, -1, 0);
  EXPECT_EQ(Me().Burden, 0);
  Containers.Redim(-1, false);
}

TEST_F(InventoryTest, AHugeStackClampsTheBurdenInsteadOfFailingTheAdd) {
  Me().Burden = 1000;
  // 1000 + 500 × 100,000,000 is about 5 × 10^10, past the int32 range. The burden stops at
  // 2,147,483,647 and the anvil still takes slot 1.
  EXPECT_EQ(modItem_Add_To_Player(1, Stack(kAnvil, 100000000), 0, 0), 1);
  EXPECT_EQ(Me().Burden, 2147483647);
  EXPECT_EQ(Me().Inventory[1].ItemID, kAnvil);
}

TEST_F(InventoryTest, AdministratorsCarryWithoutBookkeepingButGetLightAndStats) {
  Me().Admin = -1;
  Me().Burden = 7;
  // For an administrator the burden stays 7 with no state change or text. Light is still
  // recomputed when the lamp arrives, and even 1000 anvils (500,000) pass the burden test.
  EXPECT_EQ(modItem_Add_To_Player(1, Stack(kAnvil, 1), -1, 0), 1);
  EXPECT_EQ(Me().Burden, 7);
  EXPECT_EQ(Me().BurdenChanged, 0);
  EXPECT_TRUE(TextsTo(world, 1).empty());

  Me().Light = 0;
  EXPECT_EQ(modItem_Add_To_Player(1, Stack(kLamp, 1), -1, 0), 2);
  EXPECT_EQ(Me().Light, modItem_Player_Light(1));
  EXPECT_NE(Me().Light, 0);
  EXPECT_TRUE(modItem_Check_Burden(1, kAnvil, 1000, -1, 0));
}

TEST_F(InventoryTest, RemovingEmptiesTheSlotAndNeverLeavesANegativeBurden) {
  Me().Inventory[4] = Stack(kSword, 3);
  Me().Burden = 12;
  // 50 taken from 12 would go below zero, so the burden stops at 0, and the emptied slot equals
  // BlankItem.
  modItem_Remove_From_Player(1, 4, -1, -1, 2);  // (3 + 2) x 10 = 50 leaves
  EXPECT_EQ(Me().Burden, 0);
  EXPECT_EQ(Me().Inventory[4].ItemID, 0);
  EXPECT_EQ(Me().Inventory[4], BlankItem);

  // Without UpdateBurden the weight stays.
  Me().Inventory[4] = Stack(kSword, 3);
  Me().Burden = 30;
  modItem_Remove_From_Player(1, 4, -1, 0, 0);
  EXPECT_EQ(Me().Burden, 30);
  EXPECT_EQ(Me().Inventory[4].ItemID, 0);

  // A slot number outside 1..50 is an error line and changes nothing.
  for (std::int32_t slot : {0, 51}) {
    world.Clear();
    modItem_Remove_From_Player(1, slot, -1, -1, 0);
    EXPECT_EQ(Me().Burden, 30);
    EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Remove_From_Player : Subscript out of range"});
  }
}

TEST_F(InventoryTest, RemovingTellsTheChangeOfTheOverBurdenedState) {
  struct Case {
    const char* what;
    std::int32_t burden;
    std::int16_t warn;
    std::vector<Said> texts;
    int skillLists;
  } cases[] = {
      {"still over, warned", 200, -1, {Told(kOver, 7)}, 1},
      {"still over, quiet", 200, 0, {}, 1},
      {"no longer over, warned", 120, -1, {Told("You are no longer over burdened.", 8)}, 1},
      {"no longer over, quiet", 120, 0, {}, 1},
      {"never over", 90, -1, {}, 0},
  };
  // Removing three swords takes off 30. From 200 the result, 170, is still over 100. From 120 it
  // drops to 90, no longer over. From 90 it was never over, and only then is no skill list sent.
  // Warn 0 silences the text but not the skill list, and BurdenChanged is -1 exactly when more
  // than 100 remains.
  for (const Case& c : cases) {
    world.Clear();
    Me().Inventory[1] = Stack(kSword, 3);
    Me().Burden = c.burden;
    modItem_Remove_From_Player(1, 1, c.warn, -1, 0);
    EXPECT_EQ(Me().Burden, c.burden - 30) << c.what;
    EXPECT_EQ(Me().BurdenChanged, c.burden - 30 > 100 ? -1 : 0) << c.what;
    EXPECT_EQ(TextsTo(world, 1), c.texts) << c.what;
    EXPECT_EQ(Skill_Lists_Sent(), c.skillLists) << c.what;
    EXPECT_EQ(Sent_With_Id(43), 1) << c.what;
  }
}

TEST_F(InventoryTest, TheBurdenTest) {
  struct Case {
    const char* what;
    std::int32_t burden;
    std::int16_t id;
    std::int32_t quantity;
    std::int16_t strict;
    std::int32_t extra;
    bool fits;
  } cases[] = {
      {"strict, exactly the limit", 70, kSword, 3, -1, 0, true},
      {"strict, one over", 71, kSword, 3, -1, 0, false},
      {"lenient: up to twice the limit", 170, kSword, 3, 0, 0, true},
      {"lenient: past twice the limit", 171, kSword, 3, 0, 0, false},
      {"extra burden counts", 60, kSword, 3, -1, 11, false},
      {"weightless items always fit", 5000, kFeather, 99, -1, 0, true},
      {"nothing more: the burden itself", 100, 0, 0, -1, 0, true},
      {"nothing more: over", 101, 0, 0, -1, 0, false},
      {"a number outside the table weighs nothing", 5000, 999, 1, -1, 0, true},
  };
  // Strict: 70 + 30 = 100 fits but 71 + 30 does not. Lenient: 170 + 30 = 200, twice the limit,
  // fits but 201 does not. With 11 extra, 60 + 30 + 11 = 101 fails. ItemID 0 judges the burden
  // alone, and id 999, outside the table, weighs nothing.
  for (const Case& c : cases) {
    Me().Burden = c.burden;
    EXPECT_EQ(modItem_Check_Burden(1, c.id, c.quantity, c.strict, c.extra), c.fits) << c.what;
  }
  // The last case set the burden to 5000, and the check left it there.
  EXPECT_EQ(Me().Burden, 5000);  // the test changes nothing
}

TEST_F(InventoryTest, HarmfulCarriedItemsHurtOncePerSlot) {
  world.Definition(8).HoldDamage = 3;
  world.Definition(8).Name.Assign("Thorn");
  world.Definition(9).HoldDamage = 4;
  world.Definition(9).Name.Assign("Nettle");
  Me().Life = Me().MaxLife = 50;
  Me().Inventory[2] = Stack(8, 20);
  Me().Inventory[6] = Stack(9, 1);
  Me().ChestArmor.ItemID = 9;  // worn items do not hurt

  // Damage counts once per slot, whatever the quantity: 20 thorns still give 3. Together with 4
  // from the nettle that makes 7, so life falls from 50 to 43, with one text per slot; the worn
  // nettle adds nothing.
  EXPECT_EQ(modItem_Hold_Damage(1, -1), 7);

  EXPECT_EQ(Me().Life, 43);
  EXPECT_EQ(TextsTo(world, 1), (std::vector<Said>{Told("Thorn you are carrying, hurts you for 3 LIFE!", 3),
                                                  Told("Nettle you are carrying, hurts you for 4 LIFE!", 3)}));
}

}  // namespace
