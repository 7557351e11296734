/*
 * Tests the stages that rewrite a focus's own data: the gold store, the first datum, the lock
 * toggle and key cutting. The fixture defines a key, an oak door of subtype wooddoor, a slot
 * machine and gold coins, and places the door at (51, 50). Each test then sets one rule through
 * the itemuse reader and either calls a stage directly on a hand-built roll state or runs a whole
 * use through modItemUse_Roll. The checks compare the focus record, the lines sent (all in colour
 * 6) and the stage flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/settings/settings.h"
#include "items/item_pool.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/item_use_stages.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_ini.h"
#include "moderation/history.h"
#include "players/skills/skill_defs.h"

using view_test::Said;
using view_test::Told;

namespace {

// Item definition numbers the fixture gives its four test items.
constexpr std::int16_t kKey = 10, kDoor = 11, kMachine = 12, kCoins = 13;
// Skill slot named Locks, which the rules refer to by that name.
constexpr std::int16_t kLocks = 5;

class ItemUseFocusStagesTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    hlog.Reset();  // history other tests wrote is not this test's
    SkillDefs[kLocks].Name = "Locks";
    Def(kKey, "Brass Key", ItemClassNormal);
    Def(kDoor, "Oak Door", ItemClassNormal).SubType.Assign("wooddoor");
    Def(kMachine, "Slot Machine", ItemClassNormal);
    Def(kCoins, "Gold Coins", ItemClassNormal);
    Hero().Stamina = 10;
    Hero().MaxBurden = 100;
    Hero().Vitae = 1.0f;
    Hero().NextLevel = 100000;
    // The one map item the tests use, standing one square east of the spot where the history test
    // expects the hero.
    door = world.Item(kDoor, 51, 50);
    world.Clear();
  }
  void TearDown() override {
    // Empties the rule table, so no test's rule carries into the next.
    ItemUseDefs.Redim(-1, false);
    hlog.Reset();
    // Only the lock test turns history logging on, so it is switched back off here.
    Settings.LOGHISTORY = 0;
    CombatTest::TearDown();
  }

  static void Rule(const std::string& lines) {
    // Every rule gets SKILLMIN=0 in front of the caller's lines and becomes rule 1. Because
    // ASSERT_TRUE sits in a helper, a read error ends only the helper, not the test.
    ItemUseIniRead read = ReadItemUseIni("ITEMUSE\nSKILLMIN=0\n" + lines + "\n");
    ASSERT_TRUE(read.Error.empty()) << read.Error;
    ItemUseDefs = std::move(read.Defs);
  }
  static void Train(std::int16_t skill, std::int16_t value) {
    SkillEntry& e = Hero().Skill.at(skill);
    // Exp starts at 1000 so a test can see whether a use added experience.
    e.Trained = -1;
    e.Base = value;
    e.Exp = 1000;
  }
  // A successful use of rule 1 of that type on the focus, with the request's four data.
  static std::int16_t Use(std::int16_t useType, std::int32_t tool, std::int32_t focus, std::int16_t d1 = 0,
                          std::int16_t d2 = 0, std::int16_t d3 = 0, std::int16_t d4 = 0) {
    std::int16_t player = kHero, rule = 1, type = useType;
    // Stamina is refilled before every call, so repeated uses in one test do not run out.
    Hero().Stamina = 10;
    // The target square (51, 50) is the door's square.
    return modItemUse_Roll(player, rule, type, tool, focus, 51, 50, d1, d2, d3, d4);
  }

  std::int32_t door = 0;
};

TEST_F(ItemUseFocusStagesTest, TheGoldStoreTakesTheUsedUpStackAndNothingElse) {
  Items.at(door).ItemID = kMachine;
  Items.at(door).Data8 = 1000;
  Rule("ITEMTOOL=HAND\nSETFOCUSDATA8\nSKILL=Locks\nSKILLXPSUCCESS=10");
  Train(kLocks, 10);
  std::int16_t player = kHero, rule = 1, type = kUseHandOnMapItem;
  std::int32_t tool = 0, focus = door;
  ItemUseRollState s{player, rule, type, tool, focus};
  // A stack of 250 used up on a store holding 1000 gives 1000 + 250 = 1250.
  s.ToolStackQty = 250;
  modItemUse_Roll_FocusData(s);
  EXPECT_EQ(Items.at(door).Data8, 1250);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("The Slot Machine now has 1250 gold in it.", 6)});
  EXPECT_TRUE(s.SkipSuccessMsg);
  EXPECT_TRUE(s.SkipSuccessXp);

  // A whole use whose tool was not used up adds nothing, and earns no experience.
  world.Clear();
  ScriptedRandom draws{0.5};
  // With tool 0 the stack quantity added is 0, so the store stays at 1250 but the line is still
  // sent.
  EXPECT_EQ(Use(kUseHandOnMapItem, 0, door), 1);
  EXPECT_EQ(Items.at(door).Data8, 1250);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("The Slot Machine now has 1250 gold in it.", 6)});
  // Skill Exp still at 1000 and no earned experience show that SkipSuccessXp held for the whole
  // use.
  EXPECT_EQ(Hero().Skill.at(kLocks).Exp, 1000);
  EXPECT_EQ(Hero().EarnedExp, 0);

  // Any other number moves no gold and says nothing, and still hides the standard line.
  Rule("ITEMTOOL=HAND\nSETFOCUSDATA8=5");
  world.Clear();
  EXPECT_EQ(Use(kUseHandOnMapItem, 0, door), 1);
  EXPECT_EQ(Items.at(door).Data8, 1250);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(ItemUseFocusStagesTest, TheFirstDatumIsDrawnFromTheSkillOnlyByAToolOnAMapItem) {
  Train(kLocks, 40);
  Hero().Inventory.at(1).ItemID = kKey;
  Hero().Inventory.at(1).Quantity = 1;
  // With Locks trained to 40, Data1 becomes CInt16(draw * 40 + 1).
  Rule("SKILL=Locks\nSETFOCUSDATA1=-1");
  struct {
    const char* what;
    std::int16_t useType;
    double draw;
    std::int16_t data1;
  } cases[] = {
      {"the lowest draw", kUseItemOnMapItem, 0.0, 1},
      {"the highest draw", kUseItemOnMapItem, 0.9999, 41},
      {"half way, rounded", kUseItemOnMapItem, 0.5, 21},
      {"by hand the datum stays", kUseHandOnMapItem, 0.9999, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Items.at(door).Data1 = 7;
    world.Clear();
    ScriptedRandom draws{c.draw};
    std::int16_t player = kHero, rule = 1, type = c.useType;
    std::int32_t tool = c.useType == kUseItemOnMapItem ? 1 : 0, focus = door;
    ItemUseRollState s{player, rule, type, tool, focus};
    modItemUse_Roll_FocusData(s);
    EXPECT_EQ(Items.at(door).Data1, c.data1);
    EXPECT_EQ(Texts(), std::vector<Said>{Told("The Oak Door data 1 is set to " + std::to_string(c.data1) + ".", 6)});
    EXPECT_TRUE(s.SkipSuccessMsg);
    EXPECT_FALSE(s.SkipSuccessXp) << "the use still earns its experience";
  }
}

TEST_F(ItemUseFocusStagesTest, ALockToggles) {
  // History is switched on so that finding no entry later shows nothing was logged, rather than
  // logging being off.
  Settings.LOGHISTORY = -1;
  Rule("ITEMTOOL=HAND\nLOCKFOCUS");
  ScriptedRandom draws{0.5};
  EXPECT_EQ(Use(kUseHandOnMapItem, 0, door), 1);
  // Locked flips through bitwise not, so 0 becomes -1 and -1 becomes 0.
  EXPECT_EQ(Items.at(door).Locked, -1);
  EXPECT_EQ(Use(kUseHandOnMapItem, 0, door), 1);
  EXPECT_EQ(Items.at(door).Locked, 0);
  EXPECT_EQ(Texts(), (std::vector<Said>{Told("You lock Oak Door", 6), Told("You unlock Oak Door", 6)}));
  EXPECT_EQ(Items.at(door).OwnerUUID, 0) << "an unmarked wood door keeps its owner";
  EXPECT_TRUE(hlog.Upper() < 1 || !hlog.InUse(1)) << "only picking a lock is history";

  // A wood door marked 333 goes to whoever locks or unlocks it; one marked 332 does not.
  struct {
    std::int32_t mark;
    std::int32_t owner;
  } doors[] = {{333, Hero().UUID}, {332, 0}};
  for (const auto& d : doors) {
    Items.at(door).Data5 = d.mark;
    Items.at(door).OwnerUUID = 0;
    Use(kUseHandOnMapItem, 0, door);
    EXPECT_EQ(Items.at(door).OwnerUUID, d.owner) << d.mark;
    Items.at(door).OwnerUUID = 0;
    Use(kUseHandOnMapItem, 0, door);
    EXPECT_EQ(Items.at(door).OwnerUUID, d.owner) << d.mark;
  }

  // A picked lock is written into the area history at the picker's place.
  Items.at(door).Data5 = 0;
  Rule("ITEMTOOL=HAND\nLOCKFOCUS\nPICKLOCK=1");
  Use(kUseHandOnMapItem, 0, door);
  ASSERT_TRUE(hlog.InUse(1));
  EXPECT_EQ(hlog.at(1).Text.Trimmed(), "Hero picked a lock");
  // The entry is placed at the picker's square (50, 50), not at the door's (51, 50).
  EXPECT_EQ(hlog.at(1).X, 50);
  EXPECT_EQ(hlog.at(1).Y, 50);
}

TEST_F(ItemUseFocusStagesTest, KeysAreCutFromTheRequestData) {
  Hero().Inventory.at(1).ItemID = kCoins;
  Hero().Inventory.at(1).Quantity = 1;
  Hero().Inventory.at(2).ItemID = kKey;
  Hero().Inventory.at(2).Quantity = 1;
  // Datum 3 is set beforehand so the two-part case proves that unused parts are zeroed, not kept.
  Hero().Inventory.at(2).Data3 = 9;
  struct {
    std::int16_t parts;
    std::string said;
  } cases[] = {
      {2, "You key Brass Key to (12, 34, 0, 0)"},
      {4, "You key Brass Key to (12, 34, 56, 78)"},
      {7, "You key Brass Key to (0, 0, 0, 0)"},
  };
  ScriptedRandom draws{0.5};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parts);
    Rule("ITEMTOOL=Gold Coins\nITEMFOCUS=Brass Key\nKEYFOCUS=" + std::to_string(c.parts));
    world.Clear();
    // The use runs with coins in slot 1 as the tool and the key in slot 2 as the focus.
    EXPECT_EQ(Use(kUseItemOnItem, 1, 2, 12, 34, 56, 78), 1);
    EXPECT_EQ(Texts(), std::vector<Said>{Told(c.said, 6)});
  }

  // A use on a square has no focus to cut: only the standard line is hidden.
  Rule("ITEMTOOL=Gold Coins\nKEYFOCUS=2");
  world.Clear();
  // Focus 0 on a square names the empty pool entry, which must stay untouched.
  EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 12, 34), 1);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(Items.at(0).Data1, 0) << "the pool's empty slot stands for the square";
}

}  // namespace
