/*
 * Tests export and trading NPCs in the TameTest world. Items 1..5 are defined, gold is item 1, and
 * definition 21 buys Iron Ore in two slots: 10 ore for 1000 falling by 100 per sale, and 20 ore
 * for 1500 with no fall. Definition 22 trades groups 4 and 9. A single NPC in slot 130 is made of
 * whichever kind a test needs. Sell places n ore in the caller's slot 10 and returns his texts,
 * and Paid returns the gold he gained by it.
 */
#include "npcs/npc_exports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/tame_test_fixture.h"
#include "npcs/wildlife.h"

namespace {

constexpr std::int16_t kExporterNo = 21;
constexpr std::int16_t kShopNo = 22;
constexpr std::int16_t kNpc = 130;
constexpr std::int16_t kGold = 1;
constexpr std::int16_t kOre = 2;
constexpr std::int16_t kArrow = 3;  // group 4, stackable
constexpr std::int16_t kSword = 4;  // group 4, not stackable
constexpr std::int16_t kCloth = 5;  // group 7

class ExportTest : public TameTest {
 protected:
  void SetUp() override {
    TameTest::SetUp();
    // A high limit keeps stacks from splitting until a test lowers it.
    Settings.ITEMSTACKLIMIT = 100000;
    Define(kGold, ItemClassMoney, 0, -1, "Gold");
    // Gold is made item 1 for payment and reset in TearDown so that later tests do not inherit it.
    GoldItemID = kGold;
    Define(kOre, ItemClassEarth, 0, -1, "Iron Ore");
    Define(kArrow, ItemClassAmmo, 4, -1, "Arrow");
    Define(kSword, ItemClassWeapon, 4, 0, "Sword");
    Define(kCloth, ItemClassNormal, 7, -1, "Cloth");
    MonsterDef& d = world.MonsterKind(kExporterNo);
    d.Active = -1;
    Slot(d, 0, 10, 1000, 100);
    Slot(d, 1, 20, 1500, 0);
    MonsterDef& shop = world.MonsterKind(kShopNo);
    shop.Active = -1;
    shop.TradeGroup[3] = 4;
    shop.TradeGroup[0] = 9;
    Me().MaxBurden = 100000;
    Npc(kExporterNo);
  }
  void TearDown() override {
    GoldItemID = 0;
    TameTest::TearDown();
  }
  void Define(std::int16_t id, std::int16_t itemClass, std::int16_t group, std::int16_t stackable,
              const std::string& name) {
    ItemDef& d = world.Definition(id);
    d.Class = itemClass;
    d.Value = 1;
    d.Group = group;
    d.Stackable = stackable;
    d.Name.Assign(name);
  }
  static void Slot(MonsterDef& d, int s, std::int32_t qty, std::int32_t price, std::int32_t degrade) {
    d.ExportItem[s] = kOre;
    d.ExportQty[s] = qty;
    d.ExportPrice[s] = price;
    d.ExportDegradePrice[s] = degrade;
  }
  PlayerRecord& Npc(std::int16_t no) {
    PlayerRecord& n = Beast(kNpc, 21, 20, 0, "Ore Buyer");
    n.MonsterNo = no;
    // The kind is set on both records: the player record decides prices, while the monster record
    // holds the sale counts.
    Record(kNpc).MonsterNo = no;
    return n;
  }
  static ItemRecord& Put(PlayerRecord& p, int slot, std::int16_t id, std::int32_t qty) {
    // The slot is cleared first, so no earlier bonus or spell survives.
    p.Inventory[slot] = ItemRecord{};
    p.Inventory[slot].ItemID = id;
    p.Inventory[slot].Quantity = qty;
    return p.Inventory[slot];
  }
  // Sells a stack of n ore from slot 10; what the giver was told.
  std::vector<std::string> Sell(std::int32_t n) {
    Put(Me(), 10, kOre, n);
    world.Clear();
    modMonster_Export_Item(kMe, 10, 1, kNpc);
    return Texts();
  }
  std::int32_t Paid(std::int32_t n) {
    const std::int32_t before = modPlayer_Total_Gold(kMe);
    Sell(n);
    return modPlayer_Total_Gold(kMe) - before;
  }
};

TEST_F(ExportTest, OnlyTheExactStackIsBoughtAndTheWholeOfIt) {
  // Stacks of 9 and 11 match no slot and stay whole with the giver.
  for (std::int32_t n : {9, 11}) {
    EXPECT_EQ(Sell(n), std::vector<std::string>{"Ore Buyer does NOT export " + std::to_string(n) + " Iron Ore"});
    EXPECT_EQ(Me().Inventory[10].Quantity, n);
  }
  EXPECT_EQ(Sell(10), std::vector<std::string>{"You export to Ore Buyer 10 Iron Ore and get 1000 gold."});
  EXPECT_EQ(Said().back(), view_test::Told("You export to Ore Buyer 10 Iron Ore and get 1000 gold.", 6));
  EXPECT_EQ(Me().Inventory[10].ItemID, 0);
  EXPECT_EQ(modPlayer_Total_Gold(kMe), 1000);
  // The second slot for the same ore has its own price and count.
  EXPECT_EQ(Paid(20), 1500);
  EXPECT_EQ(Record(kNpc).ExportCount[0], 1);
  EXPECT_EQ(Record(kNpc).ExportCount[1], 1);
}

TEST_F(ExportTest, PricesFallPerSaleToAFloorAndRecoverDaily) {
  std::vector<std::int32_t> paid;
  // Each sale pays 1000 - 100 × count. From the tenth sale on the price is 0 or less, so the floor
  // of 100 applies.
  for (int i = 0; i < 12; ++i) paid.push_back(Paid(10));
  EXPECT_EQ(paid, (std::vector<std::int32_t>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100, 100, 100}));

  Record(kNpc).ExportCount[0] = 5;
  // Five daily recoveries take a count of 5 back to 0.
  for (int day = 0; day < 5; ++day) modMonster_Process_Export();
  EXPECT_EQ(Record(kNpc).ExportCount[0], 0);
  modMonster_Process_Export();
  EXPECT_EQ(Record(kNpc).ExportCount[0], 0) << "a count never falls below 0";
  EXPECT_EQ(Paid(10), 1000);

  struct Case {
    std::int32_t price;
    std::int32_t floor;
  } floors[] = {{25, 2}, {35, 4}, {15, 2}, {1000, 100}};
  for (const Case& k : floors) {
    SCOPED_TRACE(k.price);
    Slot(MonsterDefs.at(kExporterNo), 0, 10, k.price, k.price);
    Record(kNpc).ExportCount[0] = 3;
    EXPECT_EQ(Paid(10), k.floor);
  }
}

TEST_F(ExportTest, AFullCountFailsAndABigPriceComesInStacks) {
  // The count would become 256, so the conversion fails inside the guard and the error is logged.
  // No text is sent, no gold is paid and the ore is not taken.
  Record(kNpc).ExportCount[0] = 255;
  EXPECT_TRUE(Sell(10).empty());
  EXPECT_EQ(Me().Inventory[10].Quantity, 10);
  EXPECT_EQ(modPlayer_Total_Gold(kMe), 0);
  ASSERT_EQ(world.LogLines().size(), 1u);
  EXPECT_EQ(world.LogLines()[0].rfind("Error_modMonster_Export_Item : ", 0), 0u);

  // With a limit of 400 the 1000 gold arrives in stacks, the first of which, in slot 1, holds 400.
  Settings.ITEMSTACKLIMIT = 400;
  Record(kNpc).ExportCount[0] = 0;
  EXPECT_EQ(Sell(10), std::vector<std::string>{"You export to Ore Buyer 10 Iron Ore and get 1000 gold."});
  EXPECT_EQ(modPlayer_Total_Gold(kMe), 1000);
  EXPECT_EQ(Me().Inventory[1].Quantity, 400);
}

TEST_F(ExportTest, BuyableNpcsTakeGoodsOfTheirGroups) {
  PlayerRecord& shop = Npc(kShopNo);
  shop.Name.Assign("Quartermaster");
  // Slot 1 has a bonus, so the 60 arrows merge into slot 2: 40 + 60 = 100.
  Put(shop, 1, kArrow, 40).Data1 = 2;  // a bonus: never merged into
  Put(shop, 2, kArrow, 40);
  Put(Me(), 3, kArrow, 60);
  modMonster_NPC_Give(kMe, 3, 1, kNpc);
  EXPECT_EQ(Texts(), std::vector<std::string>{"You give to Quartermaster 60 Arrow."});
  EXPECT_EQ(shop.Inventory[2].Quantity, 100);
  EXPECT_EQ(Me().Inventory[3].ItemID, 0);

  // 100 + 50 reaches the new limit of 150, so the 50 arrows go to the first empty slot, 3.
  Settings.ITEMSTACKLIMIT = 150;
  Put(Me(), 3, kArrow, 50);
  modMonster_NPC_Give(kMe, 3, 1, kNpc);
  EXPECT_EQ(shop.Inventory[3].Quantity, 50) << "a sum reaching the limit takes a new slot";

  struct Case {
    std::int16_t id;
    std::string said;
  } refusals[] = {
      {kCloth, "Quartermaster does NOT trade Cloth"},
      {kSword, "No room on the trader!"},
  };
  // Filling slots 4..50 with swords leaves the pack full. Swords are of a traded group but do not
  // stack, so they find no room.
  for (int s = 4; s <= 50; ++s) Put(shop, s, kSword, 1);
  for (const Case& k : refusals) {
    SCOPED_TRACE(k.said);
    Put(Me(), 5, k.id, 1);
    world.Clear();
    modMonster_NPC_Give(kMe, 5, 1, kNpc);
    EXPECT_EQ(Texts(), std::vector<std::string>{k.said});
    // A refused stack stays in the giver's slot.
    EXPECT_EQ(Me().Inventory[5].ItemID, k.id);
  }
}

}  // namespace
