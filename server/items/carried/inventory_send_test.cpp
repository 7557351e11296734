/*
 * Sends a test character's carried items with modItem_Send_Inventory and checks the location
 * messages, the order of slots and spots, the repairs made on the records, the recounted Burden
 * and the log. Burden starts at 999, so each check shows that the recount replaced it. Container 3
 * holds a total of 25, which the bag in slot 9 adds to the weight.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "items/carried_items.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "players/player_record.h"
#include "testkit/small_world.h"

namespace {

enum : std::int16_t { kSword = 1, kArrow, kBag, kHelm, kBreast, kRing, kBracelet, kGone };

// Rune_Bag_Sent checks whether the last message sent begins with this id.
constexpr std::uint8_t kRuneBagId = 62;

class SendInventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Def(kSword, ItemClassWeapon, 10);
    Def(kArrow, ItemClassAmmo, 1);
    Def(kBag, ItemClassContainer, 2);
    Def(kHelm, ItemClassArmor, 4);
    Def(kBreast, ItemClassArmor, 20);
    Def(kRing, ItemClassJewelryFinger, 0);
    Def(kBracelet, ItemClassJewelryWrist, 0);
    // The definition exists but is not defined, so records of this item are dropped.
    world.Definition(kGone).Defined = 0;  // removed from item.ini since
    Containers.Redim(5, false);
    Containers.at(3).ItemTotal = 25;
    PlayerRecord& p = world.Character(1, 1, 10, 10);
    p.Burden = 999;
    world.Clear();
  }
  // Restores the container count that SetUp shrank.
  void TearDown() override { Containers.Redim(50, false); }
  void Def(std::int16_t id, std::int16_t itemClass, std::int16_t burden) {
    ItemDef& d = world.Definition(id);
    d.Class = itemClass;
    d.Burden = burden;
  }
  static PlayerRecord& Me() { return PlayerAt(1); }
  static ItemRecord Stack(std::int16_t id, std::int32_t quantity) {
    ItemRecord r;
    r.ItemID = id;
    r.Quantity = quantity;
    return r;
  }
  bool Rune_Bag_Sent() const {
    const auto sent = world.SentTo(1);
    return !sent.empty() && sent.back()[0] == kRuneBagId;
  }

  SmallWorld world;
};

TEST_F(SendInventoryTest, MonsterSlotIsLeftAlone) {
  PlayerRecord& rat = world.Monster(5, 1, 3, 3);
  rat.Burden = 12;
  rat.Inventory[1] = Stack(kSword, 0);
  // Nothing is sent and nothing is repaired, including the weight and the zero quantity.
  modItem_Send_Inventory(5);
  EXPECT_TRUE(world.sent.empty());
  EXPECT_EQ(rat.Burden, 12);
  EXPECT_EQ(rat.Inventory[1].Quantity, 0);
}

TEST_F(SendInventoryTest, EmptyHandedGetsOnlyTheRuneBag) {
  modItem_Send_Inventory(1);
  ASSERT_EQ(world.SentTo(1).size(), 1u);
  EXPECT_TRUE(Rune_Bag_Sent());
  // With nothing carried, the 999 is replaced by 0.
  EXPECT_EQ(Me().Burden, 0);
}

TEST_F(SendInventoryTest, SlotsThenSpotsWithRepairsAndTheWeightCountedAfresh) {
  Me().Inventory[3] = Stack(kSword, 0);
  Me().Inventory[3].MagicWeaponDamage = 3;
  Me().Inventory[5] = Stack(kGone, 1);
  Me().Inventory[6] = Stack(30000, 1);  // beyond the definition table
  Me().Inventory[8] = Stack(kArrow, 40);
  Me().Inventory[9] = Stack(kBag, 1);
  Me().Inventory[9].ContainerIndex = 3;
  Me().Shield = Stack(kSword, 1);
  Me().Shield.MagicWeaponDamage = 3;
  Me().HeadArmor = Stack(kHelm, 1);
  Me().Ammo = Stack(kArrow, 40);
  Me().Weapon = Stack(kSword, 1);
  Me().Weapon.MagicWeaponDamage = 2;
  modItem_Send_Inventory(1);

  std::vector<std::vector<int>> got;
  for (const auto& m : ItemMessagesTo(world, 1)) {
    got.push_back({static_cast<int>(m.spot()), static_cast<int>(m.Index()), static_cast<int>(m.ItemID()),
                   static_cast<int>(m.Quantity())});
  }
  // Slots come first in ascending order, then spots in the fixed order weapon, shield, head, ammo;
  // slots 5 and 6 are dropped without a message.
  EXPECT_EQ(got, (std::vector<std::vector<int>>{{2, 3, kSword, 1},
                                                 {2, 8, kArrow, 40},
                                                 {2, 9, kBag, 1},
                                                 {12, 0, kSword, 1},
                                                 {14, 0, kSword, 1},
                                                 {4, 0, kHelm, 1},
                                                 {29, 0, kArrow, 40}}));
  EXPECT_TRUE(Rune_Bag_Sent());
  EXPECT_EQ(Me().Inventory[3].Quantity, 1);
  // MagicTime was below 1, so it becomes damage × 100: 3 gives 300.
  EXPECT_EQ(Me().Inventory[3].MagicTime, 300);
  EXPECT_EQ(Me().Weapon.MagicTime, 200);
  // The weapon is the only spot that gets the MagicTime repair.
  EXPECT_EQ(Me().Shield.MagicTime, 0);
  EXPECT_EQ(Me().Inventory[5].ItemID, 0);
  EXPECT_EQ(Me().Inventory[6].ItemID, 0);
  // 10 + 40 + (2 + 25) in the pack, 10 + 10 + 4 + 40 worn.
  EXPECT_EQ(Me().Burden, 141);
  // Inventory slots drop undefined items without logging them.
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(SendInventoryTest, WornItemsWhoseDefinitionWentAreLoggedAndDropped) {
  Me().ChestArmor = Stack(kGone, 1);
  Me().Weapon = Stack(kGone, 1);
  Me().Jewelry1 = Stack(30000, 1);
  Me().LegArmor = Stack(kBreast, 1);
  modItem_Send_Inventory(1);
  const std::string name = std::string("Walker").append(14, ' ');  // as stored, all 20 characters
  // The weapon spot has no remove note, so it is dropped silently; chest and jewelry are logged in
  // spot order.
  EXPECT_EQ(world.LogLines(), (std::vector<std::string>{std::string("ARMOR_REMOVE_NOTE: 8 from ").append(name),
                                                        std::string("JEWELRY_REMOVE_NOTE: 30000 from ").append(name)}));
  EXPECT_EQ(Me().ChestArmor.ItemID, 0);
  EXPECT_EQ(Me().Weapon.ItemID, 0);
  EXPECT_EQ(Me().Jewelry1.ItemID, 0);
  EXPECT_EQ(SpotsSentTo(world, 1), std::vector<int>{9});
  // Only the leg armour's 20 is counted.
  EXPECT_EQ(Me().Burden, 20);
}

TEST_F(SendInventoryTest, FieldsNotWrittenCarryOverFromTheLastSend) {
  Me().Jewelry3 = Stack(kBracelet, 1);
  modItem_Send_Inventory(1);
  ASSERT_EQ(ItemMessagesTo(world, 1).size(), 1u);
  // The bracelet's spot never sets Quality, so the message's starting 0 is sent.
  EXPECT_EQ(ItemMessagesTo(world, 1)[0].Quality(), 0);

  Me().Jewelry5 = Stack(kRing, 1);
  world.Clear();
  modItem_Send_Inventory(1);
  const auto sent = ItemMessagesTo(world, 1);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].spot(), 23);
  // The ring in Jewelry5 is sent first and sets Quality; the bracelet at spot 23 reuses it because
  // the same message object is refilled.
  EXPECT_EQ(sent[1].Quality(), sent[0].Quality());
  EXPECT_NE(sent[1].Quality(), 0);
}

TEST_F(SendInventoryTest, SpellOutOfRange) {
  Me().Inventory[1] = Stack(kRing, 1);
  Me().Inventory[1].Data3 = 7;
  Me().Weapon = Stack(kSword, 1);
  Me().Weapon.Data3 = 300;
  modItem_Send_Inventory(1);
  auto sent = ItemMessagesTo(world, 1);
  ASSERT_EQ(sent.size(), 2u);
  // 300 is outside 0..255 and the weapon row skips it, so SpellID stays the 7 set for slot 1.
  EXPECT_EQ(sent[1].SpellID(), 7) << "the weapon keeps the slot's spell";
  // The ring weighs 0 and the sword 10.
  EXPECT_EQ(Me().Burden, 10);

  Me().HeadArmor = Stack(kHelm, 1);
  Me().HeadArmor.Data3 = 300;
  world.Clear();
  modItem_Send_Inventory(1);
  // The head armour's row has no such range check: setting a SpellID of 300 fails at stage 5,
  // after slot 1 and the weapon have been sent.
  EXPECT_EQ(SpotsSentTo(world, 1), (std::vector<int>{2, 12}));
  EXPECT_FALSE(Rune_Bag_Sent());
  // The failing pass never stores its total and never sends the rune bag.
  EXPECT_EQ(Me().Burden, 10) << "kept from the last whole pass";
  ASSERT_EQ(world.LogLines().size(), 1u);
  EXPECT_NE(world.LogLines()[0].find("Error_modItem_Send_Inventory : "), std::string::npos);
  EXPECT_NE(world.LogLines()[0].find(" stage = 5"), std::string::npos);
}

}  // namespace
