/*
 * Checks vendor machine trades and readings of the terms through modItemUse_Vendor and
 * modItemUse_Hand_On_Vendor on a test world. The machine's terms sit in Data1 to Data4 (item and
 * quantity taken, item and quantity given); Data5 turns on the buy-back and Locked bars use. Tests
 * inspect the texts, the item locations sent to the hero, his slot 3 and his burden. Refusal cases
 * rebuild the same start each time, so each case shows that nothing changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "items/item_pool.h"
#include "itemuse/itemuse_services.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kOre = 5, kGem = 7, kVendor = 8;

// A machine at (51, 50) that takes 10 ore for 1 gem; Hero holds 10 ore in slot 3.
class VendorMachineTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Ore weighs 2, so the 10 held weigh the 20 burden set below. The gem's name ends in a space,
    // which the trade texts trim away.
    Def(kOre, "Iron Ore", ItemClassOre).Burden = 2;
    Def(kGem, "Gem ", ItemClassNormal).Burden = 1;
    Def(kVendor, "Drink Machine", ItemClassVendor);
    vendor = world.Item(kVendor, 51, 50);
    Terms(kOre, 10, kGem, 1);
    Hero().Inventory.at(3) = Item(kOre, 10);
    Hero().MaxBurden = 100;
    // Equal to the weight of the ore held, so a trade's change of burden can be read directly.
    Hero().Burden = 20;
    world.Clear();
  }
  void Terms(std::int16_t takes, std::int16_t takesQty, std::int16_t gives, std::int16_t givesQty) {
    ItemRecord& v = Items.at(vendor);
    v.Data1 = takes;
    v.Data2 = takesQty;
    v.Data3 = gives;
    v.Data4 = givesQty;
  }
  // (spot, index, item, quantity) of each item location sent to Hero.
  std::vector<std::vector<std::int64_t>> Spots() const {
    std::vector<std::vector<std::int64_t>> out;
    for (const clsPktItemLocation& l : Locations()) out.push_back({l.spot(), l.Index(), l.ItemID(), l.Quantity()});
    return out;
  }

  std::int32_t vendor = 0;
};

TEST_F(VendorMachineTest, TheExactStackTradesInItsOwnSlot) {
  modItemUse_Vendor(kHero, 3, vendor);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You trade 10 Iron Ore for 1 Gem", 6)});
  // The slot as it was leaves first, then the new stack comes into it.
  EXPECT_EQ(Spots(), (std::vector<std::vector<std::int64_t>>{{3, 3, kOre, 10}, {2, 3, kGem, 1}}));
  EXPECT_EQ(Hero().Inventory.at(3).ItemID, kGem);
  EXPECT_EQ(Hero().Inventory.at(3).Quantity, 1);
  // 20, less 20 for the ore, plus 1 for the gem.
  EXPECT_EQ(Hero().Burden, 1);
  const std::vector<std::uint8_t> ids = Ids();
  EXPECT_EQ(ids.back(), 43) << "the new burden is sent last";
  // The pool entry the gem was made in is free again.
  for (int i = 1; i <= Items.Upper(); ++i) EXPECT_NE(Items.at(i).ItemID, kGem) << i;
}

TEST_F(VendorMachineTest, TheMachineBuysBackAtHalfThePriceRoundedDown) {
  Items.at(vendor).Data5 = 1;
  for (const std::int16_t asked : {10, 11}) {
    SCOPED_TRACE(asked);
    // The buy-back pays Data2 / 2 rounded down, so both 10 and 11 give 5 ore for the gem.
    Items.at(vendor).Data2 = asked;
    Hero().Inventory.at(3) = Item(kGem, 1);
    Hero().Burden = 1;
    world.Clear();
    modItemUse_Vendor(kHero, 3, vendor);
    EXPECT_EQ(Texts(), std::vector<Said>{Told("You trade 1 Gem for 5 Iron Ore", 6)});
    EXPECT_EQ(Hero().Inventory.at(3).ItemID, kOre);
    EXPECT_EQ(Hero().Inventory.at(3).Quantity, 5);
    // 1, less 1 for the gem, plus 5 x 2 for the ore.
    EXPECT_EQ(Hero().Burden, 10);
  }
}

// Refusals follow the order the code tests them: zero terms, then undefined items, quantities
// below 1, the stack held, burden, then the lock. Data3 is not among the zero checks, so 0 there
// fails as undefined. A quantity of -3 passes the zero check and fails the check for below 1.
TEST_F(VendorMachineTest, RefusalsChangeNothing) {
  struct {
    const char* what;
    std::function<void()> setUp;
    std::string text;
  } cases[] = {
      {"9 of 10", [] { Hero().Inventory.at(3).Quantity = 9; }, "Failed: You must give 10 Iron Ore"},
      {"11 of 10", [] { Hero().Inventory.at(3).Quantity = 11; }, "Failed: You must give 10 Iron Ore"},
      {"a gem to a machine that does not buy back", [] { Hero().Inventory.at(3) = Item(kGem, 1); },
       "Failed: You must give 10 Iron Ore"},
      {"a buy-back that would pay nothing",
       [this] {
         Hero().Inventory.at(3) = Item(kGem, 1);
         Items.at(vendor).Data5 = 1;
         // An asking quantity of 1 halves to 0, so the gem matches no deal and the usual demand is
         // told.
         Items.at(vendor).Data2 = 1;
       },
       "Failed: You must give 1 Iron Ore"},
      {"nothing to take set", [this] { Items.at(vendor).Data1 = 0; }, "Vendor data not set"},
      {"nothing to give set", [this] { Items.at(vendor).Data4 = 0; }, "Vendor data not set"},
      {"item 0 to give", [this] { Items.at(vendor).Data3 = 0; }, "Item(s) set does not exist"},
      {"an undefined item to take", [this] { Items.at(vendor).Data1 = 99; }, "Item(s) set does not exist"},
      {"a negative quantity", [this] { Items.at(vendor).Data2 = -3; }, "Item quantity not set"},
      {"an overburdened buyer", [] { Hero().Burden = 300; }, "Failed. You will be over burdened"},
      {"an overburdened buyer at a locked machine",
       [this] {
         Hero().Burden = 300;
         // Burden is tested before the lock, so the burden refusal is the one told.
         Items.at(vendor).Locked = -1;
       },
       "Failed. You will be over burdened"},
      {"a locked machine", [this] { Items.at(vendor).Locked = -1; }, "Failed. The Drink Machine is locked."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case restarts from the fixture's terms, with no buy-back, unlocked, 10 ore in hand and
    // a burden of 20.
    Terms(kOre, 10, kGem, 1);
    Items.at(vendor).Data5 = 0;
    Items.at(vendor).Locked = 0;
    Hero().Inventory.at(3) = Item(kOre, 10);
    Hero().Burden = 20;
    c.setUp();
    const ItemRecord held = Hero().Inventory.at(3);
    const std::int32_t burden = Hero().Burden;
    world.Clear();
    modItemUse_Vendor(kHero, 3, vendor);
    EXPECT_EQ(Texts(), std::vector<Said>{Told(c.text, 6)});
    // Every refusal returns before the slot is touched, so no item location is sent.
    EXPECT_TRUE(Locations().empty());
    EXPECT_EQ(Hero().Inventory.at(3), held);
    EXPECT_EQ(Hero().Burden, burden);
  }
}

TEST_F(VendorMachineTest, TheStackGivenIsLeftOutOfTheBurdenTest) {
  // At twice his limit already, the heavy ore goes for a light gem.
  Hero().MaxBurden = 10;
  Hero().Burden = 20;
  modItemUse_Vendor(kHero, 3, vendor);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You trade 10 Iron Ore for 1 Gem", 6)});
  EXPECT_EQ(Hero().Burden, 1);
}

TEST_F(VendorMachineTest, ABareHandReadsTheTerms) {
  Items.at(vendor).Data5 = 1;  // the buy-back is not told
  modItemUse_Hand_On_Vendor(kHero, vendor);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("This vendor accepts 10 Iron Ore and gives 1 Gem", 6)});
  Items.at(vendor).Locked = -1;
  world.Clear();
  modItemUse_Hand_On_Vendor(kHero, vendor);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Failed. The Drink Machine is locked.", 6)});
  // The lock stays set, but the terms are tested first, so the missing item is reported instead.
  Items.at(vendor).Data3 = 0;
  world.Clear();
  modItemUse_Hand_On_Vendor(kHero, vendor);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Item(s) set does not exist", 6)});
}

TEST_F(VendorMachineTest, AnErrorIsLoggedByNameAlone) {
  // Slot 51 passes the terms but fails the inventory lookup, and Upper + 1 fails the pool lookup.
  // Each guard logs only its fixed name and tells the hero nothing.
  modItemUse_Vendor(kHero, 51, vendor);
  modItemUse_Hand_On_Vendor(kHero, Items.Upper() + 1);
  std::vector<std::string> errors;
  for (const std::string& l : world.LogLines())
    if (l.rfind("Error", 0) == 0) errors.push_back(l);
  EXPECT_EQ(errors, (std::vector<std::string>{"Error_modItemUse_Vendor", "Error_modItemUse_Hand_On_Vendor"}));
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
