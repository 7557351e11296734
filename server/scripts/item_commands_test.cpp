/*
 * Runs small event scripts through the fixture's Run and checks what the item commands leave
 * behind: the pool, the map cells, a character's inventory, global variables, log lines and the
 * texts a client heard. SetUp defines five item kinds whose flags steer the placement paths. Lying
 * puts a tagged item on a cell, Pool lists the entries in use, and Fresh empties the map and the
 * pool so every row of a table test starts alike. Table tests run one script per row and name the
 * row in each failure message.
 */
#include "scripts/item_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "scripts/script_world_test_fixture.h"

namespace {

using view_test::Said;

// 105 and 106 are also reached as "%100+5%" and "%100+6%". 105 doubles as a tag, so the ItemCount
// test can tell a number from a tag.
constexpr std::int16_t kApple = 105;   // stackable food
constexpr std::int16_t kSword = 106;   // a weapon
constexpr std::int16_t kRock = 107;    // neither stackable nor destroyable
constexpr std::int16_t kGold = 108;    // gold coins
constexpr std::int16_t kWeed = 109;    // destroyable

std::vector<std::string> Texts(const std::vector<Said>& said) {
  std::vector<std::string> texts;
  for (const Said& s : said) texts.push_back(s.text);
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class ScriptItemCommandsTest : public ScriptWorldTest {
 protected:
  void SetUp() override {
    ScriptWorldTest::SetUp();
    // Stackable lets an added apple join the stack on its cell instead of needing a cell of its
    // own.
    Define(kApple, "Apple", ItemClassFood).Stackable = -1;
    Define(kSword, "Short Sword", ItemClassWeapon);
    // The rock has neither flag, so an unforced ITEMADD has to go beside it.
    Define(kRock, "Rock", ItemClassNormal);
    Define(kGold, "Gold", ItemClassMoney).Value = 1;
    // Destroyable lets even an unforced ITEMADD take the weed's cell.
    Define(kWeed, "Weed", ItemClassPlant).Destroyable = -1;
  }
  ItemDef& Define(std::int16_t id, const std::string& name, std::int16_t kind) {
    ItemDef& d = world.Definition(id);
    d.Name.Assign(name);
    d.Class = kind;
    return d;
  }
  // An item lying on the cell, quantity and tag given; its pool index.
  int Lying(std::int16_t id, int x, int y, int z = 0, std::int32_t quantity = 1, std::int32_t tag = 0) {
    const int i = world.Item(id, x, y, z);
    // Quantity and tag are set after placing, directly on the pool entry.
    Items.at(i).Quantity = quantity;
    Items.at(i).EventTag = tag;
    return i;
  }
  // The pool entries in use: item number, place, quantity and tag of each.
  static std::vector<std::vector<int>> Pool() {
    std::vector<std::vector<int>> out;
    // Starts at 1 and skips free entries. Rows come in index order, so the table tests sort both
    // sides before comparing.
    for (int i = 1; i <= Items.Upper(); ++i) {
      const ItemRecord& it = Items.at(i);
      if (it.ItemID != 0) out.push_back({it.ItemID, it.Xpos, it.Ypos, it.Zpos, it.Quantity, it.EventTag});
    }
    return out;
  }
  // Starts the next case from an empty map and pool.
  void Fresh() {
    // Reset followed by Init brings the script tables back for the next Run.
    modPlotEvent_Reset();
    modPlotEvent_Init();
    for (int i = 1; i <= Items.Upper(); ++i) {
      const ItemRecord& it = Items.at(i);
      // Each used entry clears its map cell before it is wiped, because the cell is found from the
      // record's own position.
      if (it.ItemID != 0) MapItems.at(it.Xpos, it.Ypos, it.Zpos) = 0;
      Items.at(i) = ItemRecord{};
    }
    world.Clear();
  }
};

TEST_F(ScriptItemCommandsTest, ItemCountCountsAnItemByNumberOrNameAndATagOnlyThroughAnExpression) {
  // Tags 7, 105, 105 and 105: the apple at 11,10 and both rocks carry 105.
  Lying(kApple, 10, 10, 0, 1, 7);
  Lying(kApple, 11, 10, 0, 1, 105);
  Lying(kRock, 12, 10, 0, 1, 105);
  Lying(kRock, 13, 10, 0, 1, 105);
  Run("GDIM BYNUMBER\nGDIM BYNAME\nGDIM BYTAG\nGDIM T\nGDIM NEG\nBEGIN\nLET T = 105\nLET NEG = 5\n"
      "ITEMCOUNT 105, BYNUMBER\nITEMCOUNT rock, BYNAME\nITEMCOUNT T, BYTAG\nITEMCOUNT NOTHING, NEG\nEND\n");
  EXPECT_EQ(Global("BYNUMBER"), 2) << "the apples, not the items tagged 105";
  EXPECT_EQ(Global("BYNAME"), 2);
  // "T" names no item, so the lookup warns once; T then evaluates to 105, which the second apple
  // and both rocks carry.
  EXPECT_EQ(Global("BYTAG"), 3);
  // NEG was 5 before the line, so the command did write its count of 0.
  EXPECT_EQ(Global("NEG"), 0) << "a special word counts nothing";
  EXPECT_EQ(Logged("Warning: modItemDef_ItemID failed on : T").size(), 1u);
}

TEST_F(ScriptItemCommandsTest, ARefusedTagWritesItsLineAndChangesNothing) {
  struct Case {
    std::string line, logged;
  };
  const std::vector<Case> cases = {
      {"ITEMCOUNT T, C", "SCRIPT_ERROR: ItemCount Tag=-3 : TEST : ITEMCOUNT T, C : tag=T"},
      {"ITEMREMOVE T", "SCRIPT_ERROR: ItemRemove Tag=0"},
      {"ITEMGIVE T, 1", "SCRIPT_ERROR: ItemGive Tag=0"},
      {"ITEMDATA 0, 1, 2, 3, 4, 5, 6, 7, 8", "SCRIPT_ERROR: ItemData Tag=0"},
      {"ITEMGOTO T, 20, 20", "SCRIPT_ERROR: ItemGoto Tag=0"},
      {"ITEMLOCK T, TRUE", "SCRIPT_ERROR: ItemLock Tag=0"},
      {"IFITEMAT T, 10, 10, 0, 5, YES", "SCRIPT_ERROR: IfItemAt Tag=0"},
      {"IFNOTITEMAT T, 10, 10, 0, 5, YES", "SCRIPT_ERROR: IfItemAt Tag=0"},
      {"IFITEMIDAT nothing, 10, 10, 0, 5, YES", "SCRIPT_ERROR: IfItemIdAt Id=0"},
      {"IFNOTITEMIDAT %1-1%, 10, 10, 0, 5, YES", "SCRIPT_ERROR: IfItemIdAt Id=0"},
  };
  for (const Case& c : cases) {
    Fresh();
    world.Character(1, 1, 10, 11);
    // The rock carries tag -3, the value T holds, so a command that took a negative tag would have
    // touched it.
    const int i = Lying(kRock, 10, 10, 0, 1, -3);
    const ItemRecord before = Items.at(i);
    // C starts at 9 and R at 1. Only the label YES sets R to 2, so R shows whether either form
    // jumped.
    Run("GDIM T\nGDIM C\nGDIM R\nBEGIN\nLET T = -3\nLET C = 9\nLET R = 1\n" + c.line + "\nEND\n:YES\nLET R = 2\nEND\n");
    // Only ItemCount writes the value and its line; every other command writes the fixed "Tag=0"
    // line.
    EXPECT_EQ(Logged("SCRIPT_ERROR"), std::vector<std::string>{c.logged}) << c.line;
    EXPECT_EQ(Global("R"), 1) << c.line << ": neither form jumps";
    EXPECT_EQ(Global("C"), 9) << c.line;
    EXPECT_EQ(Items.at(i), before) << c.line;
    EXPECT_EQ(Player.at(1).Inventory[1].ItemID, 0) << c.line;
  }
}

TEST_F(ScriptItemCommandsTest, ItemAddTagsWhatItPlacesForcedUnlessTold) {
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::vector<int>> lying;  // before: id, x, y
    std::vector<std::vector<int>> pool;   // after: id, x, y, z, quantity, tag
  };
  const std::vector<Case> cases = {
      {"an untagged item on an empty cell", "ITEMADD Apple, 20, 20, 0, 3, 0", {}, {{kApple, 20, 20, 0, 3, 0}}},
      {"onto a stack, which takes the tag", "ITEMADD %100+5%, 20, 20, 0, 2, 8", {{kApple, 20, 20}},
       {{kApple, 20, 20, 0, 3, 8}}},
      {"forced by default, in place of a rock", "ITEMADD 106, 20, 20, 0, 1, 4", {{kRock, 20, 20}},
       {{kSword, 20, 20, 0, 1, 4}}},
      {"in place of a destroyable item", "ITEMADD short sword, 20, 20, 0, 1, 4, FALSE", {{kWeed, 20, 20}},
       {{kSword, 20, 20, 0, 1, 4}}},
      {"not forced: beside the rock", "ITEMADD short sword, 20, 20, 0, 1, 4, FALSE", {{kRock, 20, 20}},
       {{kRock, 20, 20, 0, 1, 0}, {kSword, 19, 19, 0, 1, 4}}},
      {"not forced, no room: nowhere", "ITEMADD short sword, 20, 20, 0, 1, 4, 0",
       {{kRock, 19, 19}, {kRock, 19, 20}, {kRock, 19, 21}, {kRock, 20, 19}, {kRock, 20, 20}, {kRock, 20, 21},
        {kRock, 21, 19}, {kRock, 21, 20}, {kRock, 21, 21}},
       {}},
  };
  for (const Case& c : cases) {
    Fresh();
    // Each row's items lie untagged with quantity 1 before the command runs.
    for (const std::vector<int>& l : c.lying) Lying(static_cast<std::int16_t>(l[0]), l[1], l[2]);
    std::vector<std::vector<int>> expected = c.pool;
    // An empty pool row means the command placed nothing, so the lying items must stay exactly as
    // they were.
    if (expected.empty())
      for (const std::vector<int>& l : c.lying) expected.push_back({l[0], l[1], l[2], 0, 1, 0});
    Run("BEGIN\n" + c.line + "\nEND\n");
    std::vector<std::vector<int>> pool = Pool();
    std::sort(pool.begin(), pool.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pool, expected) << c.what;
    EXPECT_TRUE(Logged("Warning_").empty()) << c.what;
    EXPECT_TRUE(Logged("Error_").empty()) << c.what;
  }
  Fresh();
  // An unknown name places nothing and warns once, with the name in the warning.
  Run("BEGIN\nITEMADD Pebble, 20, 20, 0, 1, 4\nEND\n");
  EXPECT_TRUE(Pool().empty());
  EXPECT_EQ(Logged("Warning_modPlotEvent_ItemAdd"),
            std::vector<std::string>{"Warning_modPlotEvent_ItemAdd : item not found : Pebble"});
}

TEST_F(ScriptItemCommandsTest, ItemGiveMovesEveryTaggedItemIntoTheInventory) {
  world.Character(1, 1, 30, 30);
  const int apple = Lying(kApple, 10, 10, 0, 4, 6);
  const int sword = Lying(kSword, 11, 10, 0, 1, 6);
  // A rock under another tag, for the second line, whose UUID 99 matches no character.
  Lying(kRock, 12, 10, 0, 1, 5);
  world.Clear();
  Run("BEGIN\nITEMGIVE 6, 1\nITEMGIVE 5, 99\nEND\n");
  EXPECT_EQ(Player.at(1).Inventory[1].ItemID, kApple);
  EXPECT_EQ(Player.at(1).Inventory[1].Quantity, 4);
  EXPECT_EQ(Player.at(1).Inventory[1].EventTag, 6) << "the tag travels with the record";
  EXPECT_EQ(Player.at(1).Inventory[2].ItemID, kSword);
  // Both given items are freed from the pool, and the apple's cell is emptied.
  EXPECT_EQ(Items.at(apple).ItemID, 0);
  EXPECT_EQ(Items.at(sword).ItemID, 0);
  EXPECT_EQ(MapItems.at(10, 10, 0), 0);
  EXPECT_EQ(Pool(), (std::vector<std::vector<int>>{{kRock, 12, 10, 0, 1, 5}})) << "no character with UUID 99";
  const std::vector<std::string> heard = Texts(Heard(1));
  EXPECT_TRUE(Has(heard, "You were given 4 Apple"));
  EXPECT_TRUE(Has(heard, "You were given 1 Short Sword"));
}

TEST_F(ScriptItemCommandsTest, AFullInventoryGetsTheItemBesideHimAndALostCopyLeavesTheItemWhereItWas) {
  for (const bool groundFree : {true, false}) {
    Fresh();
    world.Character(1, 1, 30, 30);
    // All 50 slots hold a rock, so the inventory is full.
    for (int k = 1; k <= 50; ++k) {
      Player.at(1).Inventory[k].ItemID = kRock;
      Player.at(1).Inventory[k].Quantity = 1;
    }
    if (!groundFree) {
      // Every cell the inventory's ground search looks at, his own included.
      for (int x = 20; x <= 40; ++x)
        for (int y = 20; y <= 40; ++y) Lying(kRock, x, y);
    }
    const int sword = Lying(kSword, 10, 10, 0, 1, 6);
    world.Clear();
    Run("BEGIN\nITEMGIVE 6, 1\nEND\n");
    const std::vector<std::string> heard = Texts(Heard(1));
    // The failure text is sent in both cases, since nothing entered the inventory either way.
    EXPECT_TRUE(Has(heard, "An event script tried to give you an item but failed. (inventory full or overburdened maybe)"))
        << groundFree;
    int tagged = 0;
    for (const std::vector<int>& it : Pool()) tagged += it[5] == 6 ? 1 : 0;
    EXPECT_EQ(tagged, 1) << groundFree << ": one tagged sword, the copy or the one left";
    // With free ground, the copy lies beside the character and the original cell at 10,10 is
    // emptied.
    if (groundFree) {
      EXPECT_TRUE(Has(heard, "Warning: no room on player. Item was placed on the ground."));
      EXPECT_EQ(MapItems.at(10, 10, 0), 0) << "given away from its cell";
    } else {
      EXPECT_EQ(MapItems.at(10, 10, 0), sword) << "nothing went anywhere: the sword stays";
      EXPECT_EQ(Items.at(sword).EventTag, 6);
    }
  }
}

TEST_F(ScriptItemCommandsTest, ItemsAreTakenFromAnInventoryAndGoldOnlyWhenThereIsEnough) {
  world.Character(1, 1, 30, 30);
  PlayerRecord& p = Player.at(1);
  // Apples sit in slots 2, 5 and 9 with quantities 2, 5 and 9; slot 3 holds 40 gold.
  for (int k : {2, 5, 9}) {
    p.Inventory[k].ItemID = kApple;
    p.Inventory[k].Quantity = k;
  }
  p.Inventory[3].ItemID = kGold;
  p.Inventory[3].Quantity = 40;
  p.Weapon.ItemID = kApple;  // equipment is not looked at
  // ITEMREMOVEFROMPLAYER evaluates its first argument, so 100+5 names the apple. REDUCEGOLD takes
  // the UUID first and the amount second.
  Run("BEGIN\nITEMREMOVEFROMPLAYER 100+5, 1\nREDUCEGOLD 1, 41\nEND\n");
  // Every apple slot is emptied, whatever its quantity.
  for (int k : {2, 5, 9}) EXPECT_EQ(Player.at(1).Inventory[k].ItemID, 0) << k;
  EXPECT_EQ(Player.at(1).Weapon.ItemID, kApple);
  EXPECT_EQ(modPlayer_Total_Gold(1), 40) << "more than he carries: nothing taken";
  Run("BEGIN\nREDUCEGOLD 1, 15\nEND\n");
  EXPECT_EQ(modPlayer_Total_Gold(1), 25);
}

TEST_F(ScriptItemCommandsTest, TheItemTestsLookOnTheLevelWithinTheRange) {
  struct Case {
    std::string line;
    bool jumps;
  };
  // The sword lies at 10,10,0 with tag 6. 13,13 with range 3 reaches it and 14,14 does not; level
  // 1 misses it even with range 5.
  const std::vector<Case> cases = {
      {"IFITEMAT 6, 10, 10, 0, 0, YES", true},
      {"IFITEMAT 6, 11, 10, 0, 0, YES", false},
      {"IFNOTITEMAT 6, 11, 10, 0, 0, YES", true},
      {"IFITEMAT 6, 10, 10, 1, 5, YES", false},
      {"IFITEMAT 6, 13, 13, 0, 3, YES", true},
      {"IFITEMIDAT Short Sword, 13, 13, 0, 3, YES", true},
      {"IFNOTITEMIDAT %100+6%, 14, 14, 0, 3, YES", true},
      {"IFITEMIDAT apple, 10, 10, 0, 9, YES", false},
  };
  for (const Case& c : cases) {
    Fresh();
    Lying(kSword, 10, 10, 0, 1, 6);
    // R becomes 2 only through the label, so R tells whether the test jumped.
    Run("GDIM R\nBEGIN\nLET R = 1\n" + c.line + "\nEND\n:YES\nLET R = 2\nEND\n");
    EXPECT_EQ(Global("R") == 2, c.jumps) << c.line;
  }
}

TEST_F(ScriptItemCommandsTest, IfItemExistsGivesThePlaceOfTheFirstAndAnUnknownNameErrsEachTime) {
  Lying(kRock, 4, 5, 0);
  Lying(kSword, 14, 15, 1);
  Lying(kSword, 24, 25, 0);
  Run("GDIM X\nGDIM Y\nGDIM Z\nGDIM R\nBEGIN\nLET R = 1\nIFITEMEXISTS short sword, X, Y, Z, YES\nEND\n"
      ":YES\nLET R = 2\nEND\n");
  // The test expects the place of the level-1 sword, the first of the two swords in the pool.
  EXPECT_EQ((std::vector<int>{Global("R"), Global("X"), Global("Y"), Global("Z")}), (std::vector<int>{2, 14, 15, 1}));
  world.Clear();
  // The loop runs the test twice. Pebble is unknown, so neither run jumps, and R climbs from 1 to
  // 3 instead of being set to 99.
  Run("GDIM R\nBEGIN\nLET R = 1\n:AGAIN\nIFITEMEXISTS Pebble, X, Y, Z, YES\nLET R = R + 1\nIFLESS R, 3, AGAIN\nEND\n"
      ":YES\nLET R = 99\nEND\n");
  EXPECT_EQ(Global("R"), 3);
  // Twice in one run: logged once, and counted when the run ends.
  EXPECT_EQ(Logged("SCRIPT_ERROR"), (std::vector<std::string>{"SCRIPT_ERROR: IfItemExists ItemID=0"}));
  EXPECT_EQ(Logged("NOTE"), (std::vector<std::string>{"NOTE: 1 more lines in that run of event TEST were not logged, "
                                                      "like : SCRIPT_ERROR: IfItemExists ItemID=0"}));
}

TEST_F(ScriptItemCommandsTest, ImproveItemPutsATimedBonusOnWeaponsArmourAndShieldsOnly) {
  const int sword = Lying(kSword, 10, 10);
  const int apple = Lying(kApple, 11, 10);
  // The third line names the empty cell 12,10 and changes nothing.
  Run("BEGIN\nIMPROVEITEM 10, 10, 0, 10, 180\nIMPROVEITEM 11, 10, 0, 10, 180\nIMPROVEITEM 12, 10, 0, 10, 180\nEND\n");
  // 10 doubled gives 20, for 180.
  EXPECT_EQ((std::vector<int>{Items.at(sword).MagicWeaponDamage, Items.at(sword).MagicTime}),
            (std::vector<int>{20, 180}));
  EXPECT_EQ((std::vector<int>{Items.at(apple).MagicWeaponDamage, Items.at(apple).MagicTime}), (std::vector<int>{0, 0}));
  // 16384 doubled is 32768, which is past int16, so an error line is logged and the earlier 180
  // stays.
  Run("BEGIN\nIMPROVEITEM 10, 10, 0, 16384, 5\nEND\n");
  EXPECT_EQ(Items.at(sword).MagicTime, 180);
  EXPECT_EQ(Logged("Error_modPlotEvent_ImproveItem : ").size(), 1u);
}

TEST_F(ScriptItemCommandsTest, TheTagCommandsChangeEveryTaggedItemOnTheMap) {
  const int a = Lying(kRock, 10, 10, 0, 1, 6);
  const int b = Lying(kSword, 12, 10, 0, 1, 6);
  const int c = Lying(kSword, 14, 10, 0, 1, 7);
  // Data5 and Data7 take values beyond 16 bits.
  Run("BEGIN\nITEMDATA 6, 1, 2, 3, 4, 70000, 6, -70000, 8\nITEMGOTO 6, 40, 41\nITEMLOCK 6, TRUE\nEND\n");
  for (int i : {a, b}) {
    const ItemRecord& it = Items.at(i);
    EXPECT_EQ((std::vector<int>{it.Data1, it.Data2, it.Data3, it.Data4, it.Data5, it.Data6, it.Data7, it.Data8}),
              (std::vector<int>{1, 2, 3, 4, 70000, 6, -70000, 8}));
    EXPECT_EQ((std::vector<int>{it.GotoX, it.GotoY, it.Locked}), (std::vector<int>{40, 41, -1}));
  }
  // The item tagged 7 is untouched by all three commands.
  EXPECT_EQ(Items.at(c).Locked, 0);
  EXPECT_EQ(Items.at(c).Data1, 0);
  // The items are unlocked first and then removed, so only the tag-7 sword stays.
  Run("BEGIN\nITEMLOCK 6, FALSE\nITEMREMOVE 6\nEND\n");
  EXPECT_EQ(Pool(), (std::vector<std::vector<int>>{{kSword, 14, 10, 0, 1, 7}}));
  EXPECT_EQ(MapItems.at(10, 10, 0), 0);
}

}  // namespace
