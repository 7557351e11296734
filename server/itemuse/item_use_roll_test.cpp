/*
 * Tests modItemUse_Roll by reading a rule from itemuse.ini text into slot 1 and driving one use of
 * it for the hero, with ScriptedRandom supplying the draws. Each test checks what the use leaves
 * behind: the texts sent, stamina, burden, inventory slots, pool and map items, experience,
 * animations sent, World_Busy and the lines logged. SetUp defines the items and the hero once per
 * test, and TearDown clears the rule table, the animations and World_Busy. Within a test, each
 * case's loop resets what the earlier cases changed before calling Use.
 */
#include "itemuse/item_use_roll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/misc/animation.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "itemuse/item_use_stages.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_ini.h"
#include "monsters/monster_test_support.h"
#include "world/world_state.h"

using view_test::Said;
using view_test::Told;

namespace {

// Item ids given to the item definitions in SetUp; kMining is the skill slot that the rules'
// SKILL=5 names.
constexpr std::int16_t kPickaxe = 10, kRock = 11, kRubble = 12, kHandle = 13, kOre = 14, kAshes = 15;
constexpr std::int16_t kMining = 5;
constexpr std::int16_t kSparkle = 3;
// Every successful or failed use ends with one of these two texts unless the rule supplies its own
// message.
const Said kSuccess = Told("Use item successful.", 8);
const Said kFailed = Told("Use item failed.", 7);

class ItemUseRollTest : public CombatTest {
 protected:
  // Burdens here are per unit, and the expected burdens are built from them: three pickaxes weigh
  // 18, three ores 15, and three rubble 6.
  void SetUp() override {
    CombatTest::SetUp();
    SkillDefs[kMining].Name = "Mining";
    ItemDef& pick = Def(kPickaxe, "Pickaxe ", ItemClassNormal);
    pick.Burden = 6;
    pick.TotalUses = 10;
    Def(kRock, "Granite Rock", ItemClassNormal).Burden = 300;
    Def(kRubble, "Rubble", ItemClassNormal).Burden = 2;
    Def(kHandle, "Broken Handle", ItemClassNormal).Burden = 1;
    ItemDefs.at(kHandle).TotalUses = 4;
    Def(kOre, "Iron Ore", ItemClassNormal).Burden = 5;
    Def(kAshes, "Ashes", ItemClassNormal);
    Animations.assign(4, AnimationRecord{});
    // Only animation 3 is marked in use, so ANIMATION=3 sends one and ANIMATION=2 sends none.
    Animations[kSparkle].InUse = -1;
    Hero().Stamina = 10;
    // With MaxBurden 100, the cases below are refused at a burden of 200 and pass at 199.
    Hero().MaxBurden = 100;
    Hero().Burden = 0;
    Hero().Vitae = 1.0f;
    Hero().NextLevel = 100000;
    // Drains whatever setup recorded, so a later Take() sees only what the use itself left.
    stubs.Take();
  }
  void TearDown() override {
    // Empties the rule table so the next test starts with no rule 1 and no rules left over from
    // this one.
    ItemUseDefs.Redim(-1, false);
    Animations.clear();
    World_Busy = 0;
    CombatTest::TearDown();
  }

  // Rule 1 as itemuse.ini would give it.
  static void Rule(const std::string& lines) {
    // The "ITEMUSE" header line makes the given key lines the first rule, which Use calls as rule
    // 1 by default.
    ItemUseIniRead read = ReadItemUseIni("ITEMUSE\n" + lines + "\n");
    ASSERT_TRUE(read.Error.empty()) << read.Error;
    ItemUseDefs = std::move(read.Defs);
  }
  // Exp starts at 1000 because the tests read a skill gain as a fall from it: a success with
  // SKILLXPSUCCESS=9 leaves 991.
  static void Train(std::int16_t skill, std::int16_t value) {
    SkillEntry& e = Hero().Skill.at(skill);
    e.Trained = -1;
    e.Base = value;
    e.Exp = 1000;
  }
  static ItemRecord& Slot(int n) { return Hero().Inventory.at(n); }
  // Three ores in slot 2, carried.
  static std::int32_t Ores() {
    Slot(2) = Item(kOre, 3);
    Hero().Burden += 15;
    return 2;
  }
  static ItemRecord Tool(std::int16_t uses, std::int32_t quantity = 1) {
    ItemRecord r = Item(kPickaxe, quantity);
    r.UsesLeft = uses;
    return r;
  }

  // The arguments are copied into locals because modItemUse_Roll takes them by reference; Data1 to
  // Data4 are always 0 here.
  std::int16_t Use(std::int16_t useType, std::int32_t tool, std::int32_t focus, std::int16_t x = 0, std::int16_t y = 0,
                   std::int16_t rule = 1) {
    std::int16_t player = kHero;
    return modItemUse_Roll(player, rule, useType, tool, focus, x, y, 0, 0, 0, 0);
  }
  // Keeps only the logged lines that begin with "Error".
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const std::string& l : world.LogLines())
      if (l.rfind("Error", 0) == 0) out.push_back(l);
    return out;
  }
  // Counts entries equal to 70 in Ids(), which the cases compare with the number of animations
  // they expect.
  int Animations_Sent() const {
    const std::vector<std::uint8_t> ids = Ids();
    return static_cast<int>(std::count(ids.begin(), ids.end(), 70));
  }

  StubCalls stubs;
};

// A refusal still answers 1 and never wears the tool. The untrained skill is refused before any
// stamina is taken, so stamina stays at 10. Stamina one short of the cost is refused without
// paying, so it stays at 4. The burden and inn-room refusals come after paying: 10 − 5 leaves 5,
// and 10 − 2 leaves 8.
TEST_F(ItemUseRollTest, RefusalsBeforeTheRollAndWhatTheyCost) {
  struct {
    const char* what;
    std::string rule;
    std::function<void()> setUp;
    std::vector<Said> told;
    std::int16_t staminaAfter;
  } cases[] = {
      {"an untrained skill, before any stamina", "SKILL=5\nSTAMINACOST=4", [] {},
       {Told("Use Failed. This action requires the Mining skill to be trained.", 3)}, 10},
      {"one point of stamina short", "STAMINACOST=5", [] { Hero().Stamina = 4; },
       {Told("Use failed. You need 5 STAMINA.", 6)}, 4},
      {"exactly twice the most he may carry, after paying", "STAMINACOST=5", [] { Hero().Burden = 200; },
       {Told("Use failed. You are over burdened.", 6)}, 5},
      {"no room at the inn, after paying", "RENEWINNROOM\nSTAMINACOST=2", [] {},
       {Told("You do not have a room at this inn.", 6)}, 8},
  };
  // Stamina, burden and the tool are reset here because the previous case may have spent or
  // changed them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rule(c.rule);
    Hero().Stamina = 10;
    Hero().Burden = 0;
    Slot(1) = Tool(5);
    world.Clear();
    c.setUp();
    ScriptedRandom random{0.5};
    EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 60, 60), 1);
    EXPECT_EQ(Texts(), c.told);
    EXPECT_EQ(Hero().Stamina, c.staminaAfter);
    EXPECT_EQ(Slot(1).UsesLeft, 5) << "the tool never wears on a refusal";
  }
}

// Stamina equal to the cost passes and drops to 0. An administrator at 0 stamina and 5000 burden
// passes with stamina still 0. A super-administrator pays the 5 but passes at 5000.
TEST_F(ItemUseRollTest, WhoPassesTheStaminaAndBurdenTests) {
  struct {
    const char* what;
    std::function<void()> setUp;
    std::int16_t staminaAfter;
  } cases[] = {
      {"stamina equal to the cost", [] { Hero().Stamina = 5; }, 0},
      {"an administrator pays nothing and carries anything",
       [] {
         Hero().Admin = -1;
         Hero().Stamina = 0;
         Hero().Burden = 5000;
       },
       0},
      {"a super-administrator pays but carries anything", [] { Hero().SuperAdmin = -1; Hero().Burden = 5000; }, 5},
      {"one unit below twice the most he may carry", [] { Hero().Burden = 199; }, 5},
  };
  Rule("STAMINACOST=5");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Hero().Stamina = 10;
    Hero().Burden = 0;
    Hero().Admin = 0;
    Hero().SuperAdmin = 0;
    world.Clear();
    c.setUp();
    ScriptedRandom random{0.5};
    EXPECT_EQ(Use(kUseItemOnMap, 0, 0, 60, 60), 1);
    EXPECT_EQ(Texts(), std::vector<Said>{kSuccess});
    EXPECT_EQ(Hero().Stamina, c.staminaAfter);
  }
}

TEST_F(ItemUseRollTest, TheRollAgainstTheDifficulty) {
  // Data7 of 20 is the trap level that the DISARMTRAP cases add to the difficulty.
  const std::int32_t trap = world.Item(kRock, 52, 50);
  Items.at(trap).Data7 = 20;
  struct {
    const char* what;
    std::string rule;
    // Without a skill, one draw decides: 0.3 reaches SKILLMIN 30 and 0.29 does not. With a skill,
    // the case names give the difficulty for each second draw: between bounds 10 and 60, draws of
    // 0.5 and 0.52 give 35 and 36, so skill 35 passes the first and fails the second.
    std::int16_t skill;  // the user's Mining, -1 untrained
    std::vector<double> draws;
    std::int16_t useType;
    bool succeeds;
  } cases[] = {
      {"no skill: a draw of 0.3 reaches 30", "SKILLMIN=30", -1, {0.3}, kUseItemOnMap, true},
      {"no skill: a draw of 0.29 falls short of 30", "SKILLMIN=30", -1, {0.29}, kUseItemOnMap, false},
      {"no skill and no minimum always succeeds", "SKILLMIN=0", -1, {0.0}, kUseItemOnMap, true},
      {"an even roll succeeds", "SKILL=5\nSKILLMIN=50\nSKILLMAX=50", 50, {0.5, 0.9}, kUseItemOnMap, true},
      {"one below fails", "SKILL=5\nSKILLMIN=50\nSKILLMAX=50", 49, {0.5, 0.0}, kUseItemOnMap, false},
      {"drawn between the bounds: 35", "SKILL=5\nSKILLMIN=10\nSKILLMAX=60", 35, {0.5, 0.5}, kUseItemOnMap, true},
      {"drawn between the bounds: 36", "SKILL=5\nSKILLMIN=10\nSKILLMAX=60", 35, {0.5, 0.52}, kUseItemOnMap, false},
      {"the item's own skill: difficulty 0", "SKILL=5\nSKILLMIN=90\nSKILLMAX=90\nUSEITEMSKILLREQ", 0, {0.5},
       kUseItemOnMap, true},
      {"the ore under the cell: 40", "SKILL=5\nUSEITEMSKILLREQ\nSUCCESSITEM1=<MINING>", 40, {0.5, 0.40},
       kUseItemOnMap, true},
      {"the ore under the cell: 41", "SKILL=5\nUSEITEMSKILLREQ\nSUCCESSITEM1=<MINING>", 40, {0.5, 0.41},
       kUseItemOnMap, false},
      {"the trap's level adds to it", "SKILL=5\nSKILLMIN=10\nSKILLMAX=10\nDISARMTRAP", 30, {0.5, 0.5},
       kUseItemOnMapItem, true},
      {"the trap's level adds to it", "SKILL=5\nSKILLMIN=10\nSKILLMAX=10\nDISARMTRAP", 29, {0.5, 0.5},
       kUseItemOnMapItem, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rule(c.rule);
    // Clears the skill entry so an untrained case does not inherit the training of the case before
    // it.
    Hero().Skill.at(kMining) = SkillEntry{};
    if (c.skill >= 0) Train(kMining, c.skill);
    Hero().Stamina = 10;
    world.Clear();
    ScriptedRandom random;
    for (const double d : c.draws) random.Push(d);
    // Only the map-item use gets the trap as its focus; the other uses aim at cell 12,12 with
    // focus 0.
    std::int32_t focus = c.useType == kUseItemOnMapItem ? trap : 0;
    Use(c.useType, 0, focus, 12, 12);
    const std::vector<Said> told = Texts();
    ASSERT_FALSE(told.empty());
    // Only the last text is checked, because texts such as a wear warning may come before the
    // closing one.
    EXPECT_EQ(told.back(), c.succeeds ? kSuccess : kFailed);
  }
}

// Mining 0 against a fixed difficulty of 50 always fails. That lets one use show every failure
// product together: the rock turns to rubble, the tool turns to ore, ashes fall and damage is
// dealt.
TEST_F(ItemUseRollTest, TheFailureActsInItsOrderAndAnswersByWhatItChanged) {
  Train(kMining, 0);
  const std::int32_t rock = world.Item(kRock, 51, 50);
  Slot(1) = Tool(5);
  Hero().Burden = 6;
  Rule("SKILL=5\nSKILLMIN=50\nSKILLMAX=50\nSKILLXPSUCCESS=9\nFAILEDFOCUS=Rubble\nFAILEDTOOL=Iron Ore\n"
       "FAILEDITEM1=Ashes\nFAILEDITEMQTY1=3\nFAILEDDAMAGE=4\nFAILEDMSG=The rock holds.");
  ScriptedRandom random{0.5};
  Hero().Life = 50;
  EXPECT_EQ(Use(kUseItemOnMapItem, 1, rock, 51, 50), 1);
  EXPECT_EQ(Items.at(rock).ItemID, kRubble) << "the failed focus";
  EXPECT_EQ(Slot(1).ItemID, kOre) << "the failed tool";
  // The burden goes 6 − 6 + 5 = 5, because the tool's weight is swapped for the weight of its
  // failed form.
  EXPECT_EQ(Hero().Burden, 5) << "one pickaxe's weight out, one ore's in";
  // The ashes are expected at cell 50,50, not at the rock's cell 51,50.
  const std::int32_t ashes = MapItems.at(50, 50, 0);
  ASSERT_GT(ashes, 0);
  EXPECT_EQ(Items.at(ashes).ItemID, kAshes);
  EXPECT_EQ(Items.at(ashes).Quantity, 3);
  EXPECT_EQ(Hero().Life, 46);
  EXPECT_EQ(Texts(), (std::vector<Said>{Told("Your failed actions hurt you for 4", 3), Told("The rock holds.", 7)}));
  // A failure gives the skill a quarter of SKILLXPSUCCESS: 9 / 4 = 2.25, counted as 2.
  EXPECT_EQ(Hero().Skill.at(kMining).Exp, 1000 - 2) << "a quarter of 9, rounded to even";
  EXPECT_EQ(Hero().EarnedExp, 0) << "a failure gives the character nothing";

  // Without any of the four that change something, the answer is 0; the products still fall.
  struct {
    std::string rule;
    std::int16_t result;
  } answers[] = {
      {"FAILEDITEM1=Ashes", 0},
      {"FAILEDFOCUS=Rubble", 1},
      {"FAILEDTOOL=Iron Ore", 1},
      {"FAILEDDAMAGE=1", 1},
      {"DISARMTRAP", 1},
      {"FAILEDDAMAGE=0\nFAILEDITEMQTY1=2", 0},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.rule);
    Rule("SKILLMIN=100\n" + a.rule);
    Slot(1) = Tool(5);
    world.Clear();
    ScriptedRandom draws{0.0};
    EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 60, 60), a.result);
    EXPECT_EQ(Texts().back(), kFailed);
  }
}

// Burden starts at 18 and becomes 33 once Ores() adds the ore stack. A whole pack stack taken
// leaves 33 − 15 = 18, one ore taken leaves 33 − 5 = 28, and a failed form above 0 leaves it at
// 33.
TEST_F(ItemUseRollTest, AFailedFocusOrToolLosesWhatItSaysAndItsWeight) {
  // He carries three pickaxes (18) and, with a pack focus, three ores (15).
  struct {
    const char* what;
    std::string rule;
    std::int16_t useType;
    std::function<std::int32_t()> setUp;  // the focus
    std::function<void(std::int32_t)> check;
    std::int32_t burdenAfter;
  } cases[] = {
      {"a map focus below 0 loses one of its units", "FAILEDFOCUS=NOTHING", kUseItemOnMapItem,
       [this] {
         const std::int32_t i = world.Item(kRock, 51, 50);
         Items.at(i).Quantity = 2;
         return i;
       },
       [](std::int32_t i) {
         EXPECT_EQ(Items.at(i).ItemID, kRock);
         EXPECT_EQ(Items.at(i).Quantity, 1);
         EXPECT_EQ(MapItems.at(51, 50, 0), i);
       },
       18},
      {"a map focus below 0 vanishes with its last unit", "FAILEDFOCUS=NOTHING", kUseHandOnMapItem,
       [this] { return world.Item(kRock, 51, 51); },
       [](std::int32_t i) {
         EXPECT_EQ(Items.at(i).ItemID, 0);
         EXPECT_EQ(MapItems.at(51, 51, 0), 0);
       },
       18},
      {"a pack focus whose whole stack the rule takes is emptied", "FAILEDFOCUS=NOTHING\nITEMFOCUSQTY=3",
       kUseItemOnItem, [] { return Ores(); }, [](std::int32_t) { EXPECT_EQ(Slot(2).ItemID, 0); }, 18},
      {"a pack focus otherwise loses one unit", "FAILEDFOCUS=NOTHING\nITEMFOCUSQTY=2", kUseItemOnItem,
       [] { return Ores(); }, [](std::int32_t) { EXPECT_EQ(Slot(2).Quantity, 2); }, 28},
      {"a pack focus with a failed form above 0 stays", "FAILEDFOCUS=Rubble", kUseItemOnItem, [] { return Ores(); },
       [](std::int32_t) { EXPECT_EQ(Slot(2), Item(kOre, 3)); }, 33},
      {"a square has no focus to fail", "FAILEDFOCUS=Rubble\nDISARMTRAP", kUseItemOnMap, [] { return 0; },
       [](std::int32_t) { EXPECT_EQ(Items.at(0).ItemID, 0); }, 18},
      {"a failed tool below 1 loses the whole stack", "FAILEDTOOL=NOTHING", kUseItemOnMap, [] { return 0; },
       [](std::int32_t) { EXPECT_EQ(Slot(1).ItemID, 0); }, 0},
      {"a failed tool turns the whole stack, weight and all", "FAILEDTOOL=Rubble", kUseItemOnMap, [] { return 0; },
       [](std::int32_t) {
         EXPECT_EQ(Slot(1).ItemID, kRubble);
         EXPECT_EQ(Slot(1).Quantity, 3);
         EXPECT_EQ(Slot(1).UsesLeft, 5);
       },
       6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SKILLMIN=100 with a draw of 0.0 makes every case fail, so only the failure branch runs.
    Rule("SKILLMIN=100\n" + c.rule);
    Slot(1) = Tool(5, 3);
    Slot(2) = ItemRecord{};
    Hero().Burden = 18;
    const std::int32_t focus = c.setUp();
    world.Clear();
    ScriptedRandom draws{0.0};
    // A hand use passes tool 0; every other case uses the three pickaxes in slot 1.
    EXPECT_EQ(Use(c.useType, c.useType == kUseHandOnMapItem ? 0 : 1, focus, 51, 50), 1);
    c.check(focus);
    EXPECT_EQ(Hero().Burden, c.burdenAfter);
    // Every case must run through with nothing logged as an error, including the square case with
    // focus 0.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
  }
}

// With TotalUses 10, a tenth is 1 use. Going from 2 to 1 use warns that the tool is almost used
// up, while going from 3 to 2 does not. At the last use a single tool leaves the slot empty, or
// holds its break form with that form's TotalUses of 4. From a stack of three, two remain with 10
// fresh uses.
TEST_F(ItemUseRollTest, TheToolWearsWithEachSuccess) {
  ItemDefs.at(kPickaxe).BreakID = kHandle;
  struct {
    const char* what;
    ItemRecord tool;
    std::int16_t breakID;
    std::vector<Said> told;
    ItemRecord after;
    // The expected burdens are 6 per pickaxe left plus 1 for a Broken Handle: 12 for two pickaxes,
    // 13 with the handle beside them.
    std::int32_t burdenAfter;  // from 6 a unit
    ItemRecord second;         // what slot 2 holds afterwards
  } cases[] = {
      {"down to a tenth of its uses", Tool(2), 0, {Told("Your Pickaxe is almost all used up", 16), kSuccess}, Tool(1),
       6, {}},
      {"above a tenth", Tool(3), 0, {kSuccess}, Tool(2), 6, {}},
      {"the last use of a single tool", Tool(1), 0, {Told("The Pickaxe has been used up", 16), kSuccess}, {}, 0, {}},
      {"no uses left of a total: this use is its last", Tool(0), 0,
       {Told("The Pickaxe has been used up", 16), kSuccess}, {}, 0, {}},
      {"a single tool breaks into its broken form", Tool(1), kHandle,
       {Told("The Pickaxe has been used up", 16), kSuccess},
       [] {
         ItemRecord r = Item(kHandle);
         r.UsesLeft = 4;
         return r;
       }(),
       1, {}},
      {"a stack of three then holds two fresh ones", Tool(1, 3), 0,
       {Told("The Pickaxe has been used up", 16), kSuccess}, Tool(10, 2), 12, {}},
      {"and a broken one beside them", Tool(1, 3), kHandle, {Told("The Pickaxe has been used up", 16), kSuccess},
       Tool(10, 2), 13, Item(kHandle)},
      {"below 0 uses never wear", Tool(-1), 0, {kSuccess}, Tool(-1), 6, {}},
  };
  Rule("SKILLMIN=0");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // BreakID is set per case; 0 means the used-up tool leaves nothing behind.
    ItemDefs.at(kPickaxe).BreakID = c.breakID;
    Slot(1) = c.tool;
    Slot(2) = ItemRecord{};
    // The burden starts at 6 per unit of the stack so the burden after wear can be checked
    // exactly.
    Hero().Burden = 6 * c.tool.Quantity;
    world.Clear();
    ScriptedRandom draws{0.5};
    EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 60, 60), 1);
    EXPECT_EQ(Texts(), c.told);
    EXPECT_EQ(Slot(1), c.after);
    EXPECT_EQ(Hero().Burden, c.burdenAfter);
    EXPECT_EQ(Slot(2).ItemID, c.second.ItemID);
  }

  // Tools without uses, and the rule's own message.
  ItemDefs.at(kPickaxe).TotalUses = 0;
  Rule("SKILLMIN=0\nSUCCESSMSG=  Done, and well done.");
  Slot(1) = Tool(0);
  world.Clear();
  ScriptedRandom draws{0.5};
  Use(kUseItemOnMap, 1, 0, 60, 60);
  EXPECT_EQ(Slot(1), Tool(0));
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Done, and well done.", 8)}) << "trimmed";
}

// With SKILLXPSUCCESS=9 and skill 30, the character earns 4 (half of 9, rounded down from 4.5) and
// the skill's Exp falls by 9. USEITEMSKILLREQ with skill 0 earns nothing, and an untrained skill
// earns nothing but still sends the animation.
TEST_F(ItemUseRollTest, SuccessExperienceAndTheAnimation) {
  struct {
    const char* what;
    std::string rule;
    std::int16_t skill;  // -1 untrained
    std::int32_t exp;    // the character's
    std::int32_t skillExp;
    int animations;
  } cases[] = {
      {"half to the character, all to the skill", "SKILL=5\nSKILLXPSUCCESS=9\nANIMATION=3", 30, 4, 9, 1},
      {"the difficulty when the item asks for its own skill", "SKILL=5\nUSEITEMSKILLREQ\nSKILLXPSUCCESS=9", 0, 0, 0,
       0},
      {"an untrained skill 0 earns nothing but still shows", "SKILLXPSUCCESS=9\nANIMATION=3", -1, 0, 0, 1},
      {"no animation unless in use", "SKILLXPSUCCESS=9\nANIMATION=2", -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Hero().Skill.at(kMining) = SkillEntry{};
    if (c.skill >= 0) Train(kMining, c.skill);
    Hero().EarnedExp = 0;
    Rule(c.rule);
    world.Clear();
    ScriptedRandom draws{0.0};
    EXPECT_EQ(Use(kUseItemOnMap, 0, 0, 60, 60), 1);
    EXPECT_EQ(Hero().EarnedExp, c.exp);
    if (c.skill >= 0) {
      EXPECT_EQ(Hero().Skill.at(kMining).Exp, 1000 - c.skillExp);
    }
    EXPECT_EQ(Animations_Sent(), c.animations);
  }
}

// A success, another success with the flag clear, and a failure each leave World_Busy as they
// found it. After the success, stubs.Take() is also checked to come back empty.
TEST_F(ItemUseRollTest, TheStagesAfterTheRollLeaveWorldBusyAsTheyFoundIt) {
  // A success with no stage key runs every stage and leaves only the stand-ins' trace.
  Rule("SKILLMIN=0\nSUCCESSFOCUS=Rubble");
  World_Busy = -1;
  ScriptedRandom draws{0.5};
  EXPECT_EQ(Use(kUseItemOnMap, 0, 0, 60, 60), 1);
  EXPECT_EQ(World_Busy, -1);
  EXPECT_TRUE(stubs.Take().empty());
  World_Busy = 0;
  EXPECT_EQ(Use(kUseItemOnMap, 0, 0, 60, 60), 1);
  EXPECT_EQ(World_Busy, 0) << "a flag that was clear stays clear";
  Rule("SKILLMIN=100");
  World_Busy = -1;
  Use(kUseItemOnMap, 0, 0, 60, 60);
  EXPECT_EQ(World_Busy, -1);
}

// Each error answers 0, sends no text and logs one line naming the stage reached. Errors at stage
// 0 come before stamina is paid. The failed tool with no tool in use is only found at stage 290,
// after the roll.
TEST_F(ItemUseRollTest, AnErrorEndsTheUseWithItsStage) {
  struct {
    const char* what;
    std::string rule;
    std::int16_t useType;
    std::int32_t tool, focus;
    std::int16_t ruleIndex;
    std::string line;
  } cases[] = {
      {"a rule outside the table", "SKILLMIN=0", kUseItemOnMap, 0, 0, 12,
       "Error_modItemUse_Roll : Subscript out of range : stage 0"},
      {"a tool slot outside the pack", "SKILLMIN=0", kUseItemOnMap, 51, 0, 1,
       "Error_modItemUse_Roll : Subscript out of range : stage 0"},
      {"a map focus outside the pool", "SKILLMIN=0", kUseHandOnMapItem, 0, 999999, 1,
       "Error_modItemUse_Roll : Subscript out of range : stage 0"},
      {"a pack focus outside the pack", "SKILLMIN=0", kUseHandOnItem, 1, 0, 1,
       "Error_modItemUse_Roll : Subscript out of range : stage 0"},
      {"a failed tool when the use has none", "SKILLMIN=100\nFAILEDTOOL=Rubble", kUseItemOnMap, 0, 0, 1,
       "Error_modItemUse_Roll : Subscript out of range : stage 290"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rule(c.rule);
    Hero().Stamina = 10;
    world.Clear();
    ScriptedRandom draws{0.0};
    EXPECT_EQ(Use(c.useType, c.tool, c.focus, 60, 60, c.ruleIndex), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{c.line});
    EXPECT_TRUE(Texts().empty());
    if (c.line.ends_with("stage 0")) {
      EXPECT_EQ(Hero().Stamina, 10) << "nothing paid";
    }
  }

  // An error between the stage that lifts World_Busy and the one that sets it again.
  World_Busy = -1;
  std::int16_t player = kHero, rule = 1, type = kUseItemOnMap;
  std::int32_t tool = 0, focus = 0;
  // The state holds the same variables that modItemUse_Roll receives, so they are declared as
  // locals first.
  ItemUseRollState s{player, rule, type, tool, focus};
  Lift_World_Busy(s);
  EXPECT_EQ(World_Busy, 0);
  s.UseStage = 200;
  world.Clear();
  ItemUse_Roll_Error_Exit(s, "Overflow");
  EXPECT_EQ(World_Busy, -1);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Error_modItemUse_Roll : Overflow : stage 200"});
}

}  // namespace
