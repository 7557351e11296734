/*
 * Runs modItemUse_Fish in a scripted world built on the combat fixture and checks each stage of a
 * cast: the refusals, the bite chance, the fish drawn for the depth, the skill roll, where the
 * catch goes, the bait and the pole's wear. ScriptedRandom hands out its listed draws in order;
 * the first decides the bite, and the next ones serve the fish draw and the skill roll. Helpers
 * reset the rule, the pole, the stamina and the fish areas between cases. The texts, item
 * locations and message ids sent are read back from the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_ini.h"
#include "itemuse/itemuse_services.h"
#include "world/stores/nature_stores.h"
#include "world/world_maps.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kPole = 10, kTrout = 11, kPike = 12, kEel = 13, kBaitedPole = 14, kMediumPole = 15;
constexpr std::int16_t kFishing = 7;
constexpr std::int16_t kStatsMessage = 27;
const Said kNoBite = Told("You did not get a bite. (Hint: This area might be overfished.)", 4);
const Said kCaughtTrout = Told("You caught a Trout !!!", 14);

// Hero stands at (50, 50) with a pole in slot 1 and casts onto shallow water
// at (51, 50) by rule 1: skill 7 (trained, worth 40), a base bite chance of
// 30, 10 experience and a stamina cost of 2. The trout (skill 20 to land)
// lives in shallow water, the pike in medium, the eel in deep.
class FishingTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SkillDefs[kFishing].Name = "Fishing";
    ItemDef& pole = Def(kPole, "Fishing Pole", ItemClassNormal);
    pole.TotalUses = 100;
    pole.Burden = 3;
    // Code 3 accepts medium water only, depths 11 to 20, so this rod is refused on the shallow
    // cell at depth 5.
    Def(kMediumPole, "Pike Rod", ItemClassNormal).FishDepth = 3;
    // Any bite turns a baited pole into the plain pole.
    ItemDef& baited = Def(kBaitedPole, "Baited Pole", ItemClassNormal);
    baited.DegradeItem = kPole;
    baited.TotalUses = 100;
    // Each fish needs a skill roll of at least 20 to land and weighs 1, so three in the pack add 3
    // to Burden.
    for (auto [id, name] : {std::pair{kTrout, "Trout"}, std::pair{kPike, "Pike"}, std::pair{kEel, "Eel"}}) {
      ItemDef& fish = Def(id, name, ItemClassFish);
      fish.Rarity = 1;
      fish.SkillReq = 20;
      fish.Burden = 1;
      fish.Stackable = -1;
    }
    FishShallow = {kTrout};
    FishMedium = {kPike};
    FishDeep = {kEel};
    // With one fish of rarity 1 per list, the draw in each depth class lands on its only fish.
    FishShallowTotal = FishMediumTotal = FishDeepTotal = 1;
    Fresh_Fish_Areas();
    Hero().Stamina = 10;
    Hero().MaxBurden = 100;
    // The pole's own weight.
    Hero().Burden = 3;
    Hero().Vitae = 1.0f;
    Hero().NextLevel = 100000;
    Train(40);
    Slot(1) = Pole(kPole, 50);
    // Depth 5 makes (51, 50) shallow water, home of the trout.
    SurfaceWater.at(51, 50) = 5;
    Rule("");
    world.Clear();
  }
  void TearDown() override {
    ItemUseDefs.Redim(-1, false);
    ItemLists = ItemDefLists{};
    Fresh_Fish_Areas();
    CombatTest::TearDown();
  }

  // Shrinking the table to 0 and growing it back gives every block a fresh record, so depletion
  // from one case cannot carry into the next.
  static void Fresh_Fish_Areas() {
    FishAreas.Redim(0, false);
    FishAreas.Redim(100, false);
  }
  // The extra line comes after the fixed keys, so a test can add keys such as SUCCESSITEMQTY1 or
  // SKILLMIN=12.
  static void Rule(const std::string& extra) {
    ItemUseIniRead read = ReadItemUseIni(
        "ITEMUSE\nITEMTOOL=Fishing Pole\nSUCCESSITEM1=<FISH>\nSKILL=7\nSKILLMIN=30\nSKILLXPSUCCESS=10\n"
        "STAMINACOST=2\n" +
        extra + "\n");
    ASSERT_TRUE(read.Error.empty()) << read.Error;
    ItemUseDefs = std::move(read.Defs);
  }
  // Trained -1 marks the skill trained; Exp 1000 is what the experience checks count down from.
  static void Train(std::int16_t value) {
    SkillEntry& e = Hero().Skill.at(kFishing);
    e.Trained = -1;
    e.Base = value;
    e.Exp = 1000;
  }
  static ItemRecord& Slot(int n) { return Hero().Inventory.at(n); }
  static ItemRecord Pole(std::int16_t id, std::int16_t uses, std::int32_t quantity = 1) {
    ItemRecord r = Item(id, quantity);
    r.UsesLeft = uses;
    return r;
  }
  // Rule 1 with the pole in slot 1; the default target is the shallow cell east of the hero.
  static std::int16_t Cast(std::int16_t x = 51, std::int16_t y = 50) { return modItemUse_Fish(kHero, 1, x, y, 1); }

  // The items of that definition lying on the map, with their cells.
  struct Lying {
    std::int32_t index;
    std::int16_t x, y;
  };
  // Only items that their map cell points back at count as lying on the ground.
  static std::vector<Lying> On_The_Map(std::int16_t id) {
    std::vector<Lying> out;
    for (int i = Items.Lower(); i <= Items.Upper(); ++i) {
      const ItemRecord& r = Items.at(i);
      if (r.ItemID == id && MapItems.at(r.Xpos, r.Ypos, r.Zpos) == i) out.push_back({i, r.Xpos, r.Ypos});
    }
    return out;
  }
  // Counts every pool record of that id, wherever it is, to catch a fish that was made and never
  // freed.
  static int In_The_Pool(std::int16_t id) {
    int n = 0;
    for (int i = Items.Lower(); i <= Items.Upper(); ++i) n += Items.at(i).ItemID == id ? 1 : 0;
    return n;
  }
  int Stats_Sent() const {
    const std::vector<std::uint8_t> ids = Ids();
    return static_cast<int>(std::count(ids.begin(), ids.end(), kStatsMessage));
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    // rfind at position 0 tests for a prefix.
    for (const std::string& l : world.LogLines())
      if (l.rfind("Error", 0) == 0) out.push_back(l);
    return out;
  }
};

// Each refusal returns 1, tells at most one line and sends no stats. It costs no stamina, no use
// of the pole and no random draw.
TEST_F(FishingTest, RefusalsComeBeforeAnythingChanges) {
  struct {
    const char* what;
    std::function<void()> setUp;
    std::vector<Said> told;
    std::int16_t stamina;  // afterwards
  } cases[] = {
      {"a rule without a skill", [] { ItemUseDefs.at(1).Skill = 0; }, {}, 10},
      {"a pole for another depth",
       [] { Slot(1).ItemID = kMediumPole; },
       {Told("Use failed. This pole is not usable with this water depth.", 6)},
       10},
      {"the skill untrained",
       [] { Hero().Skill.at(kFishing).Trained = 0; },
       {Told("Use Failed. This action requires the Fishing skill to be trained.", 3)},
       10},
      {"too tired", [] { Hero().Stamina = 1; }, {Told("Use failed. You need 2 STAMINA.", 6)}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rule("");
    Slot(1) = Pole(kPole, 50);
    Hero().Stamina = 10;
    Train(40);
    c.setUp();
    world.Clear();
    ScriptedRandom random{0.2};
    EXPECT_EQ(Cast(), 1);
    EXPECT_EQ(Texts(), c.told);
    // Too tired keeps its 1: stamina is taken only after every check has passed.
    EXPECT_EQ(Hero().Stamina, c.stamina);
    EXPECT_EQ(Slot(1).UsesLeft, 50) << "the pole does not wear";
    EXPECT_EQ(random.Used(), 0u) << "nothing was drawn";
    EXPECT_EQ(Stats_Sent(), 0);
  }
}

// Draw 0.99 gives 99 against a chance of 5 × 1 cell + 30 = 35, so there is no bite, the result is
// 0 and 2 stamina is paid. An administrator with 0 stamina still casts and pays nothing.
TEST_F(FishingTest, StaminaPaysForTheCastButNotAnAdministrators) {
  ScriptedRandom random{0.99};  // no bite
  EXPECT_EQ(Cast(), 0);
  EXPECT_EQ(Hero().Stamina, 8);
  Hero().Admin = -1;
  Hero().Stamina = 0;
  world.Clear();
  EXPECT_EQ(Cast(), 0);
  EXPECT_EQ(Texts(), std::vector<Said>{kNoBite});
  EXPECT_EQ(Hero().Stamina, 0);
}

// The pole's code decides whether a depth is allowed, and the depth alone picks the list: up to 10
// trout, 11 to 20 pike, above 20 eel. Codes outside 0 to 5 are refused, and a refusal still
// returns 1.
TEST_F(FishingTest, TheDepthChoosesThePolesThatWorkAndTheFishThatBite) {
  struct {
    std::int16_t code;  // the pole's FISHDEPTH
    std::uint8_t depth;
    std::int16_t fish;  // what is caught; 0 for a refusal
  } cases[] = {
      {0, 0, kTrout}, {0, 10, kTrout}, {0, 11, kPike}, {0, 20, kPike}, {0, 21, kEel},  {0, 255, kEel}, {1, 10, kTrout},
      {1, 11, 0},     {2, 20, kPike},  {2, 21, 0},     {3, 10, 0},     {3, 11, kPike}, {3, 20, kPike}, {3, 21, 0},
      {4, 10, 0},     {4, 11, kPike},  {4, 200, kEel}, {5, 20, 0},     {5, 21, kEel},  {6, 5, 0},      {-1, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " at depth " << int{c.depth});
    ItemDefs.at(kPole).FishDepth = c.code;
    SurfaceWater.at(51, 50) = c.depth;
    Slot(1) = Pole(kPole, 50);
    // Emptying slots 2 to 50 makes slot 2 the first free one, where the catch lands.
    for (int s = 2; s <= 50; ++s) Slot(s) = ItemRecord{};
    Hero().Stamina = 10;
    Fresh_Fish_Areas();
    world.Clear();
    ScriptedRandom random{0.2};
    if (c.fish == 0) {
      EXPECT_EQ(Cast(), 1);
      EXPECT_EQ(Texts(), std::vector<Said>{Told("Use failed. This pole is not usable with this water depth.", 6)});
    } else {
      EXPECT_EQ(Cast(), 1);
      EXPECT_EQ(Slot(2).ItemID, c.fish);
    }
  }
}

// A bite needs 5 × distance + SKILLMIN to reach the draw × 100. On the hero's own cell, 30 bites
// and 31 does not; four cells out, the chance is 50.
TEST_F(FishingTest, ALongerCastRaisesTheChanceOfABite) {
  struct {
    const char* what;
    std::int16_t x;  // cast from (50, 50) along the row
    double draw;
    bool bite;
  } cases[] = {
      {"the own cell at the chance", 50, 0.30, true},   {"the own cell just past it", 50, 0.31, false},
      {"a half rounds to even, down", 50, 0.125, true},  // 12.5 -> 12, with a chance of 12 below
      {"four cells out at 50", 54, 0.50, true},         {"four cells out past 50", 54, 0.51, false},
  };
  SurfaceWater.at(50, 50) = 5;
  SurfaceWater.at(54, 50) = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rule(c.draw == 0.125 ? "SKILLMIN=12" : "");
    for (int s = 2; s <= 50; ++s) Slot(s) = ItemRecord{};
    Fresh_Fish_Areas();
    Hero().Stamina = 10;
    world.Clear();
    // The bite draw; then the fish's and the skill roll's.
    ScriptedRandom random{c.draw, 0.2, 0.2};
    EXPECT_EQ(Cast(c.x, 50), c.bite ? 1 : 0);
    const std::vector<Said> told = Texts();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), c.bite ? kCaughtTrout : kNoBite);
  }
}

// A catch wears the area block of its cell. With Depletion 100, that block gives no bite, while
// (61, 50) in another block still yields a catch.
TEST_F(FishingTest, AnOverfishedBlockGivesNoBiteAndEveryCatchWearsItFurther) {
  ScriptedRandom random{0.2};
  EXPECT_EQ(Cast(), 1);
  ASSERT_EQ(FishAreas(1), (FishAreaRecord{-1, 5, 5, 10})) << "the block of (51, 50) took the catch";
  FishAreas(1).Depletion = 100;
  world.Clear();
  EXPECT_EQ(Cast(), 0);
  EXPECT_EQ(Texts(), std::vector<Said>{kNoBite});
  EXPECT_EQ(Cast(61, 50), 1) << "the next block is untouched";
}

// Landing needs a roll of at least the fish's SkillReq of 20. A catch earns (10 + 20) / 2 = 15
// experience and 30 skill experience; a lost fish earns 10 / 2 = 5 and 10. Stats go out once
// either way.
TEST_F(FishingTest, TheSkillRollAgainstTheFishDecidesTheCatch) {
  struct {
    const char* what;
    std::int16_t skill;
    std::vector<Said> told;
    std::int16_t inSlot2;
    std::int32_t earned;
    std::int16_t skillExp;  // left to the next raise
  } cases[] = {
      {"just enough", 20, {kCaughtTrout}, kTrout, 15, 1000 - 30},
      {"one short", 19, {Told("You got a bite but you failed to reel in the Trout !!!", 17)}, 0, 5, 1000 - 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Train(c.skill);
    Slot(2) = ItemRecord{};
    Hero().EarnedExp = 0;
    Fresh_Fish_Areas();
    world.Clear();
    ScriptedRandom random{0.2};
    EXPECT_EQ(Cast(), 1);
    EXPECT_EQ(Texts(), c.told);
    EXPECT_EQ(Slot(2).ItemID, c.inSlot2);
    EXPECT_EQ(Hero().EarnedExp, c.earned);
    EXPECT_EQ(Hero().Skill.at(kFishing).Exp, c.skillExp);
    EXPECT_EQ(FishAreas(1).InUse != 0, c.inSlot2 != 0) << "only a catch wears the block";
    EXPECT_EQ(Stats_Sent(), 1);
  }

  // No bite: half the experience to the skill, none to the character.
  Train(40);
  Hero().EarnedExp = 0;
  ScriptedRandom miss{0.99};
  EXPECT_EQ(Cast(), 0);
  EXPECT_EQ(Hero().EarnedExp, 0);
  EXPECT_EQ(Hero().Skill.at(kFishing).Exp, 1000 - 5);
}

// Three trout stack into slot 2 and add 3 Burden, and the only location sent is slot 2. The item
// made to carry the catch is deleted again, leaving none in the pool or on the map.
TEST_F(FishingTest, TheCatchGoesIntoThePackAsTheRuleCountsIt) {
  Rule("SUCCESSITEMQTY1=3");
  ScriptedRandom random{0.2};
  EXPECT_EQ(Cast(), 1);
  EXPECT_EQ(Slot(2).ItemID, kTrout);
  EXPECT_EQ(Slot(2).Quantity, 3);
  EXPECT_EQ(Hero().Burden, 3 + 3);
  const std::vector<clsPktItemLocation> shown = Locations();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].spot(), 2);
  EXPECT_EQ(shown[0].Index(), 2);
  EXPECT_EQ(shown[0].ItemID(), kTrout);
  EXPECT_EQ(In_The_Pool(kTrout), 0) << "the fish made on the way is gone again";
  EXPECT_TRUE(On_The_Map(kTrout).empty());
}

// Over the burden limit, the catch goes to the ground north of the hero, at (50, 49). Ownership
// lasts LOOTTIMETOLIVE / 2 rounded half to even: 5 gives 2, 7 gives 4 and 8 gives 4.
TEST_F(FishingTest, AnOverBurdenedAnglersCatchLiesNorthOfHimAndIsHisForAWhile) {
  struct {
    std::int16_t lootTime;
    std::int16_t owned;  // LOOTTIMETOLIVE / 2, halves to even
  } cases[] = {{5, 2}, {7, 4}, {8, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lootTime);
    // The previous case's trout is removed so exactly one lies on the map.
    for (const Lying& l : On_The_Map(kTrout)) modItem_Del_Item(l.index, 0);
    Settings.LOOTTIMETOLIVE = c.lootTime;
    Hero().Burden = 201;  // past twice his limit
    Hero().Stamina = 10;
    Fresh_Fish_Areas();
    world.Clear();
    ScriptedRandom random{0.2};
    EXPECT_EQ(Cast(), 1);
    EXPECT_EQ(Texts(), (std::vector<Said>{kCaughtTrout, Told("Cannot hold item. You are over burdened. Fish placed on "
                                                             "the ground.",
                                                             6)}));
    EXPECT_EQ(Slot(2).ItemID, 0);
    const std::vector<Lying> lying = On_The_Map(kTrout);
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_EQ(lying[0].x, 50);
    EXPECT_EQ(lying[0].y, 49);
    EXPECT_EQ(Items.at(lying[0].index).OwnerUUID, Hero().UUID);
    EXPECT_EQ(Items.at(lying[0].index).OwnerDegradeCount, c.owned);
  }
}

// With every slot taken, the add itself drops the fish on the ground and warns. The fishing code
// places nothing more, so one trout exists in all and no error is logged.
TEST_F(FishingTest, APackWithoutRoomGetsOneFishOnTheGroundNotTwo) {
  for (int s = 2; s <= 50; ++s) Slot(s) = Item(kPole);
  ScriptedRandom random{0.2};
  EXPECT_EQ(Cast(), 1);
  EXPECT_EQ(On_The_Map(kTrout).size(), 1u);
  EXPECT_EQ(In_The_Pool(kTrout), 1);
  EXPECT_EQ(Texts(),
            (std::vector<Said>{kCaughtTrout, Told("Warning: no room on player. Item was placed on the ground.", 17)}));
  EXPECT_TRUE(Errors().empty());
}

// A bite whose draw finds no fish, from an empty list or a rarity total of 0, takes the no-bite
// path. The result is 0, the skill gets five experience, the pole gains one DegradeCount, nothing
// is caught and the block stays unworn.
TEST_F(FishingTest, ABiteWithoutAFishIsNoBite) {
  ItemDefs.at(kPole).DegradeItem = kBaitedPole;  // only to see the count
  struct {
    const char* what;
    std::function<void()> setUp;
  } cases[] = {
      {"an empty list", [] { FishShallow.clear(); }},
      {"a draw past the total", [] { ItemDefs.at(kTrout).Rarity = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FishShallow = {kTrout};
    ItemDefs.at(kTrout).Rarity = 1;
    Slot(1) = Pole(kPole, 50);
    Hero().Stamina = 10;
    Hero().Skill.at(kFishing).Exp = 1000;
    c.setUp();
    world.Clear();
    ScriptedRandom random{0.2};
    EXPECT_EQ(Cast(), 0);
    EXPECT_EQ(Texts(), std::vector<Said>{kNoBite});
    EXPECT_EQ(Hero().Skill.at(kFishing).Exp, 1000 - 5);
    EXPECT_EQ(Slot(1).ItemID, kPole);
    EXPECT_EQ(Slot(1).DegradeCount, 1);
    EXPECT_EQ(Slot(2).ItemID, 0);
    EXPECT_EQ(FishAreas(1).InUse, 0) << "nothing was caught";
    EXPECT_TRUE(Errors().empty());
  }
}

// A baited pole counts DegradeCount up only when nothing bites, 3 to 4. Any bite, landed or lost,
// turns it into the plain pole with count 0 and shows it in slot 2. Every case costs one use, 50
// to 49.
TEST_F(FishingTest, BaitIsSpentOnAnyBiteAndOnlyCountedWithoutOne) {
  struct {
    const char* what;
    double draw;
    std::int16_t skill;
    std::int16_t result, pole, degradeCount;
    bool poleShown;
  } cases[] = {
      {"no bite", 0.99, 40, 0, kBaitedPole, 4, false},
      {"a lost fish", 0.2, 5, 1, kPole, 0, true},
      {"a landed fish", 0.2, 40, 1, kPole, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Slot(1) = Pole(kBaitedPole, 50);
    Slot(1).DegradeCount = 3;
    Slot(2) = ItemRecord{};
    Hero().Stamina = 10;
    Train(c.skill);
    Fresh_Fish_Areas();
    world.Clear();
    ScriptedRandom random{c.draw};
    EXPECT_EQ(Cast(), c.result);
    EXPECT_EQ(Slot(1).ItemID, c.pole);
    EXPECT_EQ(Slot(1).DegradeCount, c.degradeCount);
    EXPECT_EQ(Slot(1).UsesLeft, 49);
    bool shown = false;
    for (const clsPktItemLocation& l : Locations())
      shown = shown || (l.Index() == 1 && l.spot() == 2 && l.ItemID() == kPole);
    EXPECT_EQ(shown, c.poleShown);
  }
}

// The warning comes when UsesLeft lands on a tenth of TotalUses, 100 × 0.1 = 10, so going from 11
// to 10 warns and from 10 to 9 does not. The last use in a stack of three leaves two, with uses
// reset to 100 and 3 less Burden. A single pole is sent withdrawn in spot 3 and taken away. Stats
// go out once in every case.
TEST_F(FishingTest, ThePoleWearsWarnsOnceAndIsUsedUp) {
  const Said warned = Told("Your Fishing Pole is almost all used up", 16);
  const Said usedUp = Told("The Fishing Pole has been used up", 16);
  struct {
    const char* what;
    ItemRecord pole;
    std::vector<Said> told;  // after the no-bite line
    ItemRecord after;
    std::int32_t spot;  // the pole's slot sent with; 0 for not sent
  } cases[] = {
      {"down to a tenth", Pole(kPole, 11), {warned}, Pole(kPole, 10), 0},
      {"past the tenth", Pole(kPole, 10), {}, Pole(kPole, 9), 0},
      {"no uses left never wears", Pole(kPole, 0), {}, Pole(kPole, 0), 0},
      {"below 0 neither", Pole(kPole, -1), {}, Pole(kPole, -1), 0},
      {"the last use of one of three", Pole(kPole, 1, 3), {usedUp}, Pole(kPole, 100, 2), 2},
      {"the last use of a single pole", Pole(kPole, 1), {usedUp}, ItemRecord{}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Slot(1) = c.pole;
    Hero().Stamina = 10;
    // Each pole weighs 3, so Burden matches the stack.
    Hero().Burden = 3 * c.pole.Quantity;
    world.Clear();
    ScriptedRandom random{0.99};
    EXPECT_EQ(Cast(), 0);
    std::vector<Said> told{kNoBite};
    told.insert(told.end(), c.told.begin(), c.told.end());
    EXPECT_EQ(Texts(), told);
    EXPECT_EQ(Slot(1).ItemID, c.after.ItemID);
    EXPECT_EQ(Slot(1).UsesLeft, c.after.UsesLeft);
    EXPECT_EQ(Slot(1).Quantity, c.after.Quantity);
    const std::vector<clsPktItemLocation> sent = Locations();
    if (c.spot == 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].spot(), c.spot);
      EXPECT_EQ(sent[0].Index(), 1);
    }
    EXPECT_EQ(Stats_Sent(), 1);
    EXPECT_EQ(Hero().Burden, 3 * c.after.Quantity) << "a used-up pole leaves the pack with its weight";
  }
}

// The bait is spent before the pole wears, so the used-up line names the plain pole it became.
TEST_F(FishingTest, AFishLandedWithTheLastUseOfABaitedPoleNamesWhatItBecame) {
  Slot(1) = Pole(kBaitedPole, 1);
  ScriptedRandom random{0.2};
  EXPECT_EQ(Cast(), 1);
  EXPECT_EQ(Texts(), (std::vector<Said>{kCaughtTrout, Told("The Fishing Pole has been used up", 16)}));
  EXPECT_EQ(Slot(1).ItemID, 0);
}

// Tool slot 51 makes the cast fail inside Guard, giving one error line under the command's name
// and a result of 0.
TEST_F(FishingTest, AnErrorIsLoggedAndEndsTheCast) {
  EXPECT_EQ(modItemUse_Fish(kHero, 51, 51, 50, 1), 0);
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Error_modItemUse_Fish : ", 0), 0u) << errors[0];
}

}  // namespace
