/*
 * Runs the success stages mostly through whole successful uses of rule 1, and sometimes calls one
 * stage on an ItemUseRollState built by hand. The fixture defines the items, reads each rule from
 * INI text into ItemUseDefs and loads the hero's pack while keeping Burden in step. Each test then
 * checks slots, quantities, Burden, map cells and the texts sent. The expected burdens are sums of
 * the definitions' Burden values set in SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "guilds/land_parcels.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/item_use_stages.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_ini.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kSaw = 10, kLog = 11, kPlank = 12, kCoin = 13, kMachine = 14, kBlade = 15;
const Said kSuccess = Told("Use item successful.", 8);

class ItemUseSuccessStagesTest : public CombatTest {
 protected:
  // The burdens set here (saw 4, log 10, plank 3, blade 2) are the numbers the Burden checks add
  // up. Plank's Data1 5 and TotalUses 9 are what a whole-stack transform writes into the new item.
  // MaxBurden 1000 leaves room for the products.
  void SetUp() override {
    CombatTest::SetUp();
    Def(kSaw, "Saw", ItemClassNormal).Burden = 4;
    ItemDef& log = Def(kLog, "Log", ItemClassNormal);
    log.Burden = 10;
    log.Stackable = -1;
    ItemDef& plank = Def(kPlank, "Plank", ItemClassNormal);
    plank.Burden = 3;
    plank.Data1 = 5;
    plank.TotalUses = 9;
    Def(kCoin, "Gold Coin", ItemClassNormal).Stackable = -1;
    Def(kMachine, "Slot Machine", ItemClassNormal);
    Def(kBlade, "Blade", ItemClassNormal).Burden = 2;
    Hero().MaxBurden = 1000;
    Hero().Burden = 0;
    Hero().Vitae = 1.0f;
    Hero().NextLevel = 100000;
  }
  // The products test gives parcel (2,2) rights, so that parcel is wiped here and cannot leak into
  // the next test.
  void TearDown() override {
    ItemUseDefs.Redim(-1, false);
    Land_Owner_Map.at(2, 2) = LandParcel{};
    CombatTest::TearDown();
  }

  // SKILLMIN=0 and STAMINACOST=0 let the hero's use of rule 1 go through without skill or stamina.
  static void Rule(const std::string& lines) {
    ItemUseIniRead read = ReadItemUseIni("ITEMUSE\nSKILLMIN=0\nSTAMINACOST=0\n" + lines + "\n");
    ASSERT_TRUE(read.Error.empty()) << read.Error;
    ItemUseDefs = std::move(read.Defs);
  }
  static ItemRecord& Slot(int n) { return Hero().Inventory.at(n); }
  // Overwriting a slot does not take off the old item's weight, so tests that reuse a slot set
  // Burden back by hand before checking it.
  static void Carry(int slot, std::int16_t id, std::int32_t quantity) {
    Slot(slot) = Item(id, quantity);
    Hero().Burden += ItemDefs.at(id).Burden * quantity;
  }
  // The arguments are copied into locals because modItemUse_Roll takes them by reference. The
  // single scripted draw of 0.5 is the roll, and the tests expect 1 back for a success.
  static std::int16_t Use(std::int16_t useType, std::int32_t tool, std::int32_t focus, std::int16_t x = 51,
                          std::int16_t y = 50, std::int16_t d1 = 0, std::int16_t d2 = 0) {
    std::int16_t player = kHero, rule = 1, type = useType;
    ScriptedRandom draws{0.5};
    return modItemUse_Roll(player, rule, type, tool, focus, x, y, d1, d2, 0, 0);
  }
};

TEST_F(ItemUseSuccessStagesTest, APackFocusTurnsWholeOrSplitsOneOff) {
  // A stack of exactly the rule's quantity becomes one new item in its slot.
  Carry(1, kSaw, 1);
  Carry(2, kLog, 3);
  Slot(2).Data1 = 77;
  Slot(2).Quality = 4;
  Rule("ITEMTOOL=Saw\nITEMFOCUS=Log\nITEMFOCUSQTY=3\nSUCCESSFOCUS=Plank");
  // Log quantity 3 equals ITEMFOCUSQTY, so the whole stack becomes the plank. Burden goes from 4 +
  // 30, loses 30 and gains 3, which gives 7.
  EXPECT_EQ(Use(kUseItemOnItem, 1, 2), 1);
  EXPECT_EQ(Slot(2).ItemID, kPlank);
  EXPECT_EQ(Slot(2).Quantity, 1);
  EXPECT_EQ(Slot(2).Data1, 5) << "the new item's data come from its definition";
  EXPECT_EQ(Slot(2).UsesLeft, 9);
  EXPECT_EQ(Slot(2).Quality, 4) << "what the transform does not name stays";
  EXPECT_EQ(Hero().Burden, 4 + 3);

  // Carry adds 30 on top of the 7 left over, so Burden is set to the true load of saw and logs.
  Carry(2, kLog, 3);
  Hero().Burden = 4 + 30;
  Slot(2).Data1 = 77;
  Rule("ITEMTOOL=Saw\nITEMFOCUS=Log\nITEMFOCUSQTY=3\nSUCCESSFOCUS=Plank\nPRESERVEDATA");
  Use(kUseItemOnItem, 1, 2);
  EXPECT_EQ(Slot(2).Data1, 77);

  // One unit of a larger stack splits off; later stages act on the new slot.
  Carry(2, kLog, 5);
  // Trace: quantity 5 is not the rule's focus quantity, so one log is taken (54 - 10) and a plank
  // goes to the first empty slot. Slots 1 and 2 are full, so that is slot 3, and the test expects
  // its 3 to be counted. FocusItem moves to slot 3, so KEYFOCUS writes Data1 42 there.
  Hero().Burden = 4 + 50;
  Slot(3) = ItemRecord{};
  Rule("ITEMTOOL=Saw\nITEMFOCUS=Log\nSUCCESSFOCUS=Plank\nKEYFOCUS=1");
  EXPECT_EQ(Use(kUseItemOnItem, 1, 2, 51, 50, 42), 1);
  EXPECT_EQ(Slot(2).Quantity, 4);
  EXPECT_EQ(Slot(2).Data1, 0);
  EXPECT_EQ(Slot(3).ItemID, kPlank);
  EXPECT_EQ(Slot(3).Data1, 42) << "the key was cut into the split-off plank";
  EXPECT_EQ(Hero().Burden, 4 + 40 + 3);
}

TEST_F(ItemUseSuccessStagesTest, ASplitOffFocusWithNoRoomGoesToTheGround) {
  // Every slot is filled, so the split-off plank has no room. FocusItem becomes -1 and the later
  // stages skip the focus.
  for (int n = 1; n <= 50; ++n) Slot(n) = Item(kBlade);
  Slot(1) = Item(kSaw);
  Slot(2) = Item(kLog, 5);
  Rule("ITEMTOOL=Saw\nITEMFOCUS=Log\nSUCCESSFOCUS=Plank\nKEYFOCUS=1");
  world.Clear();
  EXPECT_EQ(Use(kUseItemOnItem, 1, 2, 51, 50, 42), 1);
  EXPECT_EQ(Slot(2).Quantity, 4);
  const std::vector<Said> told = Texts();
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(told.back(), Told("You have no room on your player!", 6));
  // The test expects the plank in one of the nine cells around (50, 50), the hero's cell.
  EXPECT_EQ(MapItems.at(50, 50, 0) > 0 || MapItems.at(49, 49, 0) > 0 || MapItems.at(51, 51, 0) > 0 ||
                MapItems.at(50, 51, 0) > 0 || MapItems.at(51, 50, 0) > 0 || MapItems.at(49, 50, 0) > 0 ||
                MapItems.at(50, 49, 0) > 0 || MapItems.at(49, 51, 0) > 0 || MapItems.at(51, 49, 0) > 0,
            true)
      << "the plank lies around the user";
}

TEST_F(ItemUseSuccessStagesTest, AMapStackGivesOneUnitToTheCellBelow) {
  // The log lies at (51, 50). Quantity 5 is not the whole stack, so it drops to 4 and the plank is
  // placed one row below, at (51, 51).
  const std::int32_t logs = world.Item(kLog, 51, 50);
  Items.at(logs).Quantity = 5;
  Carry(1, kSaw, 1);
  Rule("ITEMTOOL=Saw\nITEMFOCUS=Log\nSUCCESSFOCUS=Plank");
  EXPECT_EQ(Use(kUseItemOnMapItem, 1, logs), 1);
  EXPECT_EQ(Items.at(logs).ItemID, kLog);
  EXPECT_EQ(Items.at(logs).Quantity, 4);
  const std::int32_t plank = MapItems.at(51, 51, 0);
  ASSERT_GT(plank, 0);
  EXPECT_EQ(Items.at(plank).ItemID, kPlank);

  // NOTHING takes the whole stack of the rule's size off the map.
  Items.at(logs).Quantity = 1;
  Rule("ITEMTOOL=Saw\nITEMFOCUS=Log\nSUCCESSFOCUS=NOTHING");
  Use(kUseItemOnMapItem, 1, logs);
  EXPECT_EQ(MapItems.at(51, 50, 0), 0);
  EXPECT_EQ(Items.at(logs).ItemID, 0);
}

TEST_F(ItemUseSuccessStagesTest, AToolUsedUp) {
  struct {
    const char* what;
    std::string rule;
    std::int32_t left;  // in the tool's slot
    std::int32_t stackQty;
  } cases[] = {
      {"one of the stack", "ITEMTOOL=Gold Coin\nSUCCESSTOOL=NOTHING", 3, 4},
      {"the whole stack with USEALLQTY", "ITEMTOOL=Gold Coin\nSUCCESSTOOL=NOTHING\nUSEALLQTY", 0, 4},
      {"the whole stack of a rule for any tool", "ITEMTOOL=*\nSUCCESSTOOL=NOTHING", 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Hero().Burden = 0;
    Carry(1, kCoin, 4);
    Rule(c.rule);
    std::int16_t player = kHero, rule = 1, type = kUseItemOnMap;
    std::int32_t tool = 1, focus = 0;
    // The state holds references to these locals; the stage only reads and writes through them.
    ItemUseRollState s{player, rule, type, tool, focus};
    modItemUse_Roll_SuccessTool(s);
    EXPECT_EQ(Slot(1).Quantity, c.left);
    EXPECT_EQ(s.ToolStackQty, c.stackQty);
  }
}

TEST_F(ItemUseSuccessStagesTest, AToolTransformUsesExactlyTheRulesUnits) {
  Carry(1, kLog, 5);
  // Trace: 5 logs and ITEMTOOLQTY 2. Since 5 > 2, two logs leave (Burden 50 - 20 = 30), slot 1
  // keeps 3, and one plank goes to empty slot 2 (+3 = 33).
  Rule("ITEMTOOL=Log\nITEMTOOLQTY=2\nSUCCESSTOOL=Plank");
  Slot(2) = ItemRecord{};
  EXPECT_EQ(Use(kUseItemOnMap, 1, 0), 1);
  EXPECT_EQ(Slot(1).ItemID, kLog);
  EXPECT_EQ(Slot(1).Quantity, 3);
  EXPECT_EQ(Slot(2).ItemID, kPlank);
  EXPECT_EQ(Slot(2).Quantity, 1);
  EXPECT_EQ(Hero().Burden, 30 + 3);

  Hero().Burden = 0;
  // With exactly 2 logs the quantity is not above the 2 used, so the slot itself becomes one
  // plank: 20 - 20 + 3 = 3.
  Carry(1, kLog, 2);
  Use(kUseItemOnMap, 1, 0);
  EXPECT_EQ(Slot(1).ItemID, kPlank);
  EXPECT_EQ(Slot(1).Quantity, 1);
  EXPECT_EQ(Hero().Burden, 3);
}

TEST_F(ItemUseSuccessStagesTest, ProductsGoToThePackOrTheGround) {
  // A hand use on a pack item sends products into the pack. SUCCESSITEM3 is empty and skipped,
  // item 4 comes with quantity 2, and Burden is the log's 10 plus 3 + 2 + 6.
  Rule("ITEMTOOL=HAND\nSUCCESSITEM1=Plank\nSUCCESSITEM2=Blade\nSUCCESSITEM4=Plank\nSUCCESSITEMQTY4=2");
  Carry(1, kLog, 1);
  world.Clear();
  EXPECT_EQ(Use(kUseHandOnItem, 1, 1), 1);
  EXPECT_EQ(Slot(2).ItemID, kPlank);
  EXPECT_EQ(Slot(3).ItemID, kBlade);
  EXPECT_EQ(Slot(4).ItemID, kPlank);
  EXPECT_EQ(Slot(4).Quantity, 2);
  EXPECT_EQ(Hero().Burden, 10 + 3 + 2 + 6);

  // Over the limit every product is refused in turn.
  Hero().Burden = 2001;
  Hero().MaxBurden = 1000;
  for (int n = 2; n <= 4; ++n) Slot(n) = ItemRecord{};
  world.Clear();
  Hero().Admin = 0;
  std::int16_t player = kHero, rule = 1, type = kUseHandOnItem;
  std::int32_t tool = 1, focus = 1;
  ItemUseRollState s{player, rule, type, tool, focus};
  modItemUse_Roll_Products(s);
  // Burden 2001 is over MaxBurden 1000, so each product is refused with its own line. Only three
  // lines come because the empty third product is skipped before the burden check.
  EXPECT_EQ(Texts(), std::vector<Said>(3, Told("Cannot hold item. You are over burdened.", 6)));
  EXPECT_EQ(Slot(2).ItemID, 0);

  // On the ground at the user's own cell above him, owned by him.
  Settings.ITEMOWNERDECAY = 30;
  // With USEPLAYERPOSITION the product falls at the hero's x and one row above him, (50, 49), not
  // at the square (60, 60). A player user on land that is not everyone's gets ownership, with
  // ITEMOWNERDECAY as its count.
  Rule("ITEMTOOL=Saw\nSUCCESSITEM1=Plank\nUSEPLAYERPOSITION=TRUE\nSUCCESSITEM2=<ORE>");
  Hero().Burden = 0;
  Carry(1, kSaw, 1);
  Use(kUseItemOnMap, 1, 0, 60, 60);
  const std::int32_t plank = MapItems.at(50, 49, 0);
  ASSERT_GT(plank, 0);
  EXPECT_EQ(Items.at(plank).ItemID, kPlank);
  EXPECT_EQ(Items.at(plank).OwnerUUID, Hero().UUID);
  EXPECT_EQ(Items.at(plank).OwnerDegradeCount, 30);
  EXPECT_EQ(MapItems.at(60, 60, 0), 0);

  // Where everyone holds rights, nobody owns what falls.
  Land_Owner_Map.at(2, 2).Rights.items[0] = -1;
  modItem_Del_Item(plank, 0);
  Use(kUseItemOnMap, 1, 0, 60, 60);
  ASSERT_GT(MapItems.at(50, 49, 0), 0);
  EXPECT_EQ(Items.at(MapItems.at(50, 49, 0)).OwnerUUID, 0);

  // An ore bound for the pack gives nothing.
  Rule("ITEMTOOL=HAND\nSUCCESSITEM1=<ORE>\nSUCCESSITEM2=<MINING>");
  for (int n = 2; n <= 50; ++n) Slot(n) = ItemRecord{};
  Use(kUseHandOnItem, 1, 1);
  for (int n = 2; n <= 50; ++n) EXPECT_EQ(Slot(n).ItemID, 0) << n;
}

TEST_F(ItemUseSuccessStagesTest, AnOreProductIsDrawnOnlyOnTheGround) {
  constexpr std::int16_t kCopper = 16, kSilver = 17;
  // With rarities 30 and 10 out of a total of 40, the cases expect a draw of 0.1 to lay copper and
  // 0.9 to lay silver.
  Def(kCopper, "Copper Ore", ItemClassNormal).Rarity = 30;
  Def(kSilver, "Silver Ore", ItemClassNormal).Rarity = 10;
  OreItems = {kCopper, kSilver};
  OreRarityTotal = 40;
  CommonOreIndex = 0;
  Rule("ITEMTOOL=Saw\nSUCCESSITEM1=<ORE>");
  struct {
    double draw;
    std::int16_t ore;
  } cases[] = {{0.1, kCopper}, {0.9, kSilver}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    Carry(1, kSaw, 1);
    // UsesLeft -1 keeps the saw from wearing away between the cases.
    Slot(1).UsesLeft = -1;
    MapItems.at(60, 60, 0) = 0;
    ScriptedRandom draws{0.5, c.draw};  // the roll, then the ore
    std::int16_t player = kHero, rule = 1, type = kUseItemOnMap;
    std::int32_t tool = 1, focus = 0;
    EXPECT_EQ(modItemUse_Roll(player, rule, type, tool, focus, 60, 60, 0, 0, 0, 0), 1);
    const std::int32_t laid = MapItems.at(60, 60, 0);
    ASSERT_GT(laid, 0);
    EXPECT_EQ(Items.at(laid).ItemID, c.ore);
    modItem_Del_Item(laid, 0);
  }
  // The ore tables are emptied so later tests see no ores.
  OreItems.clear();
  OreRarityTotal = 0;
  CommonOreIndex = -1;
}

}  // namespace
