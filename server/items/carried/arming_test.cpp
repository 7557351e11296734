/*
 * Exercises arming and unarming against a small world holding the character at player slot 1 and a
 * second character near him who only watches. Each test sets places on the record directly, calls
 * a function with an equipment code, then reads back the record, the item messages and texts sent
 * to slot 1, and whether anything at all reached slot 2. The codes used are 50 head, 51 chest, 52
 * ammunition, 55 weapon, 62 and 63 the Jewelry4 and Jewelry5 spots, while 54 and 58 arm nothing.
 */
#include "items/carried/arming.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "players/player_record.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"

namespace {

enum : std::int16_t { kHelm = 1, kCrown, kArrow, kBolt, kRing, kSword, kBow, kRobe, kBreast };

struct Location {
  int spot;
  int index;
  int item;
  int quantity;
  bool operator==(const Location&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Location& l) {
  return out << "{spot " << l.spot << ", index " << l.index << ", item " << l.item << ", qty " << l.quantity << "}";
}

class ArmingTest : public ::testing::Test {
 protected:
  // A stack limit of 40 lets the ammunition test show a merge that goes past it, and a decay of
  // 2000 gives the jewelry texts their percentages. The burden of 77 is set so each test can check
  // it is left untouched, and Clear drops whatever the setup sent.
  void SetUp() override {
    Settings.ITEMSTACKLIMIT = 40;
    Settings.JEWELRYDECAY = 2000;
    Def(kHelm, ItemClassArmor, "Helm").ArmorSpot = 1;
    Def(kCrown, ItemClassArmor, "Crown").ArmorSpot = 1;
    Def(kArrow, ItemClassAmmo, "Arrow").TotalUses = 10;
    Def(kBolt, ItemClassAmmo, "Bolt");
    Def(kRing, ItemClassJewelryFinger, "Ring");
    Def(kSword, ItemClassWeapon, "Sword").WeaponDurability = 200;
    Def(kBow, ItemClassWeapon, "Bow").FastProjectile = -1;
    Def(kRobe, ItemClassClotheChest, "Robe");
    Def(kBreast, ItemClassArmor, "Breastplate").ArmorDurability = 300;
    PlayerRecord& p = world.Character(1, 1, 10, 10);
    p.Burden = 77;
    world.Character(2, 2, 11, 10, 0, "Watcher");
    world.Clear();
  }
  // Every definition weighs 3, so any change in carried weight would move the burden away from 77.
  ItemDef& Def(std::int16_t id, std::int16_t itemClass, const char* name) {
    ItemDef& d = world.Definition(id);
    d.Class = itemClass;
    d.Name.Assign(name);
    d.Burden = 3;
    return d;
  }
  static PlayerRecord& Me() { return PlayerAt(1); }
  static ItemRecord Stack(std::int16_t id, std::int32_t quantity) {
    ItemRecord r;
    r.ItemID = id;
    r.Quantity = quantity;
    return r;
  }
  // Each item message to character 1 as code, index, item and quantity, in the order
  // ItemMessagesTo gives them.
  std::vector<Location> Locations() const {
    std::vector<Location> out;
    for (const auto& m : ItemMessagesTo(world, 1)) {
      out.push_back({static_cast<int>(m.spot()), static_cast<int>(m.Index()), static_cast<int>(m.ItemID()),
                     static_cast<int>(m.Quantity())});
    }
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& s : view_test::TextsTo(world, 1)) out.push_back(s.text);
    return out;
  }
  bool Watcher_Saw_Change() const { return !world.SentTo(2).empty(); }

  SmallWorld world;
};

TEST_F(ArmingTest, HelmetsSwapPlacesAndOthersSeeIt) {
  Me().HeadArmor = Stack(kHelm, 1);
  Me().Inventory[4] = Stack(kCrown, 1);
  EXPECT_TRUE(modItem_Add_To_Player_Spot(1, 50, 4));
  EXPECT_EQ(Me().HeadArmor.ItemID, kCrown);
  EXPECT_EQ(Me().Inventory[4].ItemID, kHelm);
  // The slot is shown first (code 2, index 4), then the head spot (code 4, index 0).
  EXPECT_EQ(Locations(), (std::vector<Location>{{2, 4, kHelm, 1}, {4, 0, kCrown, 1}}));
  EXPECT_EQ(Me().Burden, 77);
  EXPECT_TRUE(Watcher_Saw_Change());
}

TEST_F(ArmingTest, SameAmmunitionMergesPastTheStackLimit) {
  Me().Ammo = Stack(kArrow, 30);
  Me().Ammo.UsesLeft = 7;
  Me().Inventory[5] = Stack(kArrow, 20);
  EXPECT_TRUE(modItem_Add_To_Player_Spot(1, 52, 5));
  EXPECT_EQ(Me().Ammo.Quantity, 50);
  EXPECT_EQ(Me().Inventory[5].ItemID, 0);
  // Code 3 empties slot 5, then code 29 shows the merged 50 in the ammunition spot, 10 above the
  // stack limit.
  EXPECT_EQ(Locations(), (std::vector<Location>{{3, 5, kArrow, 50}, {29, 0, kArrow, 50}}));
  // Each of the 49 lower arrows counts its full 10 uses and the top one its 7 left: 10 x 49 + 7 =
  // 497.
  EXPECT_EQ(Texts(), std::vector<std::string>{"The Arrow has 497 rounds left."});
  EXPECT_EQ(Me().Burden, 77);
  EXPECT_FALSE(Watcher_Saw_Change());
}

TEST_F(ArmingTest, OtherAmmunitionSwapsIntoTheSameSlot) {
  Me().Ammo = Stack(kBolt, 12);
  Me().Inventory[5] = Stack(kArrow, 20);
  EXPECT_TRUE(modItem_Add_To_Player_Spot(1, 52, 5));
  EXPECT_EQ(Me().Ammo.ItemID, kArrow);
  EXPECT_EQ(Me().Inventory[5].ItemID, kBolt);
  EXPECT_EQ(Locations(), (std::vector<Location>{{2, 5, kBolt, 12}, {29, 0, kArrow, 20}}));
}

TEST_F(ArmingTest, JewelryPowerAtItsBoundaries) {
  struct Case {
    std::int16_t usesLeft;
    std::int16_t totalUses;
    std::string text;
  };
  // 500 of 2000 spent gives 100 - 25 = 75%; exactly 2000 is still 0% while 2001 is out of power; 1
  // spent gives 99.95%; a nonzero total shows the bare count.
  const std::vector<Case> cases = {
      {500, 0, "The Ring has 75% power left."},
      {2000, 0, "The Ring has 0% power left."},
      {2001, 0, "The Ring is out of power."},
      {1, 0, "The Ring has 99.95% power left."},
      {6, 9, "The Ring has 6 uses left."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    world.Definition(kRing).TotalUses = c.totalUses;
    Me().Jewelry4 = ItemRecord{};
    Me().Inventory[1] = Stack(kRing, 1);
    Me().Inventory[1].UsesLeft = c.usesLeft;
    // Cleared before each call so every case sees only its own text.
    world.Clear();
    EXPECT_TRUE(modItem_Add_To_Player_Spot(1, 62, 1));
    EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
    EXPECT_FALSE(Watcher_Saw_Change());
  }
}

TEST_F(ArmingTest, NoJewelryDecayTakesTheErrorPath) {
  Settings.JEWELRYDECAY = 0;
  Me().Inventory[1] = Stack(kRing, 1);
  EXPECT_FALSE(modItem_Add_To_Player_Spot(1, 62, 1));
  // 0 / 0 is the runtime's overflow rather than a division by zero.
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Add_To_Player_Spot : Overflow : stage=4"});
  EXPECT_TRUE(Texts().empty());
}

TEST_F(ArmingTest, WornOutWeaponGetsItsDurabilityAndTellsUseLeft) {
  Me().Inventory[2] = Stack(kSword, 1);
  Me().Inventory[2].WeaponWear = 50;
  Me().FastProjectile = -1;
  EXPECT_TRUE(modItem_Add_To_Player_Spot(1, 55, 2));
  // The record had no durability, so it takes the definition's 200; wear 50 of 200 leaves 100 - 25
  // = 75%.
  EXPECT_EQ(Me().Weapon.Durability, 200);
  // The sword's definition leaves FastProjectile at 0, replacing the character's -1; the bow's -1
  // then puts it back.
  EXPECT_EQ(Me().FastProjectile, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"The Sword has 75% use left."});
  EXPECT_TRUE(Watcher_Saw_Change());

  Me().Inventory[3] = Stack(kBow, 1);
  EXPECT_TRUE(modItem_Add_To_Player_Spot(1, 55, 3));
  EXPECT_EQ(Me().FastProjectile, -1);
  // The sword swaps back into the bow's slot 3.
  EXPECT_EQ(Me().Inventory[3].ItemID, kSword);
}

TEST_F(ArmingTest, ArmourUseLeftCountsFromTheDefinition) {
  Me().Inventory[2] = Stack(kBreast, 1);
  Me().Inventory[2].ArmorWear = 100;
  EXPECT_TRUE(modItem_Add_To_Player_Spot(1, 51, 2));
  // Wear 100 of the definition's 300 is 33.3%, floored to 33, leaving 67%.
  EXPECT_EQ(Texts(), std::vector<std::string>{"The Breastplate has 67% use left."});
}

TEST_F(ArmingTest, SpareCodesArmNothing) {
  Me().Inventory[2] = Stack(kHelm, 1);
  EXPECT_FALSE(modItem_Add_To_Player_Spot(1, 54, 2));
  EXPECT_FALSE(modItem_Add_To_Player_Spot(1, 58, 2));
  EXPECT_EQ(Me().Inventory[2].ItemID, kHelm);
  // Not even the unchanged slot is resent for a spare code.
  EXPECT_TRUE(world.SentTo(1).empty());
}

TEST_F(ArmingTest, UnarmingGoesToTheFirstEmptySlot) {
  Me().HeadArmor = Stack(kHelm, 1);
  Me().Inventory[1] = Stack(kBolt, 1);
  modItem_Remove_Player_Spot(1, 0, 50);
  EXPECT_EQ(Me().HeadArmor.ItemID, 0);
  // Slot 1 holds a bolt, so the first empty slot is 2.
  EXPECT_EQ(Me().Inventory[2].ItemID, kHelm);
  // Code 5 with index 0 shows the head spot empty, then code 2 shows the helm in slot 2.
  EXPECT_EQ(Locations(), (std::vector<Location>{{5, 0, kHelm, 1}, {2, 2, kHelm, 1}}));
  EXPECT_EQ(Me().Burden, 77);
  EXPECT_TRUE(Watcher_Saw_Change());

  Me().Jewelry5 = Stack(kRing, 1);
  Me().Jewelry5.UsesLeft = 500;
  world.Clear();
  // Slots 1 and 2 are taken now, so the ring lands in slot 3 and reports 500 of 2000 spent, 75%.
  modItem_Remove_Player_Spot(1, 0, 63);
  EXPECT_EQ(Me().Inventory[3].ItemID, kRing);
  EXPECT_EQ(Texts(), std::vector<std::string>{"The Ring has 75% power left."});
  EXPECT_FALSE(Watcher_Saw_Change());
}

TEST_F(ArmingTest, UnarmingIntoAFullPackFails) {
  for (int s = 1; s <= 50; ++s) Me().Inventory[s] = Stack(kBolt, 1);
  Me().Weapon = Stack(kSword, 1);
  modItem_Remove_Player_Spot(1, 0, 55);
  EXPECT_EQ(Me().Weapon.ItemID, kSword);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Failed to unarm item"});
  // Nothing moved, so no item message went out.
  EXPECT_TRUE(Locations().empty());
}

}  // namespace
