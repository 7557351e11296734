/*
 * Drives modItem_Use_Item through request packets from connection 1 on a small world with a fake
 * clock and scripted random draws. The fixture defines a stackable apple food, a stackable stone
 * and a bag container, each of burden 2, and gives the eater a burden of 100. Tests check the
 * answer, the pace, the pack slots, the burden and the texts sent. A second character on
 * connection 2, made an administrator where the macro warning is tested, receives the warnings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_requests.h"
#include "items/item_texts.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "protocol/messages/item_messages.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"

namespace {

constexpr std::int16_t kApple = 5;
constexpr std::int16_t kStone = 6;
constexpr std::int16_t kBag = 7;
constexpr std::int16_t kHerbSkill = 4;

class UseItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game time counts from this test's clock, whatever start another
    // test's clock left behind: below that start it would stand still at 0.
    GetTime_Start();
    // Both the settings and the herb skill definition are changed here and by tests; TearDown puts
    // both back.
    saved_ = Settings;
    savedSkill_ = SkillDefs.at(kHerbSkill);
    Settings.MAXPLAYERFOOD = 250;
    Settings.MAXPLAYERWATER = 250;
    // High enough for ordinary merges, while the 60000 + 60000 in the merge cases still goes over.
    Settings.ITEMSTACKLIMIT = 100000;
    Settings.DISABLEMACROWARNING = 0;
    // The padded name shows up trimmed in the bonus text.
    SkillDefs.at(kHerbSkill).Name = "Herbalism           ";
    Def(kApple, "Apple", ItemClassFood).Stackable = -1;
    Def(kStone, "Stone").Stackable = -1;
    Def(kBag, "Bag", ItemClassContainer);
    // Eating one piece of burden 2 takes this to 98, while moves within the pack leave it at 100.
    eater_.Burden = 100;
    eater_.MaxBurden = 1000;
    world.Clear();
  }
  void TearDown() override {
    Settings = saved_;
    SkillDefs.at(kHerbSkill) = savedSkill_;
  }

  ItemDef& Def(std::int16_t id, const char* name, std::int16_t itemClass = ItemClassNormal) {
    ItemDef& d = world.Definition(id);
    d.Name.Assign(name);
    d.Class = itemClass;
    d.Burden = 2;
    return d;
  }
  ItemRecord& Slot(int s) { return eater_.Inventory.at(s); }
  void Put(int s, std::int16_t id, std::int32_t quantity) {
    Slot(s) = ItemRecord{};
    Slot(s).ItemID = id;
    Slot(s).Quantity = quantity;
  }
  std::int32_t Use(int type, std::int32_t index, std::int32_t index2 = 0) {
    clsPktuseItem request;
    request.UseType(static_cast<std::uint8_t>(type));
    request.iIndex(index);
    request.iIndex2(index2);
    return modItem_Use_Item(1, request);
  }
  // Each use in its own pace window, so tests of one kind need not wait.
  std::int32_t UseLater(int type, std::int32_t index, std::int32_t index2 = 0) {
    clock.Advance(1.0);
    return Use(type, index, index2);
  }
  std::vector<view_test::Said> Said(std::int16_t connection = 1) const {
    return view_test::TextsTo(world, connection);
  }
  std::vector<std::string> Texts(std::int16_t connection = 1) const {
    std::vector<std::string> out;
    for (const auto& s : Said(connection)) out.push_back(s.text);
    return out;
  }

  FakeClock clock;
  ScriptedRandom random;
  SmallWorld world;
  // The eater is connection 1 at (10, 10); the keeper on connection 2 is where administrator chat
  // is looked for.
  PlayerRecord& eater_ = world.Character(1, 1, 10, 10, 0, "Eater");
  PlayerRecord& admin_ = world.Character(2, 2, 30, 30, 0, "Keeper");
  ServerSettings saved_;
  SkillDef savedSkill_;
};

TEST_F(UseItemTest, PaceCountsEarlyRequestsAndMergeSplitStackDoNotSlowTheNext) {
  // Kind 99 is unknown, answers 1 and still sets the pace to now + 0.9. Half a second later the
  // request is early, so it answers 10 and is counted once.
  EXPECT_EQ(Use(99, 1), 1);
  EXPECT_DOUBLE_EQ(eater_.LastUseTime, GetTime() + 0.9);
  clock.Advance(0.5);
  EXPECT_EQ(Use(99, 1), 10);
  EXPECT_EQ(eater_.UseCount, 1);

  clock.Advance(1.0);
  Put(1, kApple, 3);
  Put(2, kApple, 2);
  // Slot 1 gets 3 + 2 = 5 and the pace goes back to now, so the eat that follows at the same
  // moment passes and leaves 4.
  EXPECT_EQ(Use(1, 1, 2), 1);
  EXPECT_DOUBLE_EQ(eater_.LastUseTime, GetTime());
  EXPECT_EQ(Use(0, 1), 1) << "an eat right after a merge goes through";
  EXPECT_EQ(Slot(1).Quantity, 4);
  EXPECT_EQ(Use(0, 1), 10) << "but the eat itself keeps the pace";
}

TEST_F(UseItemTest, MacroWarningAboveFiftyEarlyRequests) {
  admin_.Admin = -1;
  eater_.LastUseTime = GetTime() + 100;
  // From 49, the next early request makes the count 50, which is not above the limit; the 51st and
  // 52nd are warned, each with its count.
  eater_.UseCount = 49;
  EXPECT_EQ(Use(0, 1), 10);
  EXPECT_TRUE(Said(2).empty()) << "the 50th is not yet warned of";
  EXPECT_EQ(Use(0, 1), 10);
  EXPECT_EQ(Use(0, 1), 10);
  const auto warned = Said(2);
  ASSERT_EQ(warned.size(), 2u);
  EXPECT_EQ(warned[0].text, " WARNING: MACRO : Eater : Count=51");
  EXPECT_EQ(warned[0].colour, view_test::Told("", 7).colour);
  EXPECT_EQ(warned[1].text, " WARNING: MACRO : Eater : Count=52");

  world.Clear();
  // With the warning disabled the count still rises, to 53, but nothing is said.
  Settings.DISABLEMACROWARNING = -1;
  EXPECT_EQ(Use(0, 1), 10);
  EXPECT_EQ(eater_.UseCount, 53);
  EXPECT_TRUE(Said(2).empty());
}

TEST_F(UseItemTest, CharactersWhoMayNotUseAreSilentlyRefused) {
  struct Case {
    const char* what;
    void (*set)(PlayerRecord&);
    bool passes;
  };
  // Only the super administrator passes and eats one of three apples; every refusal still answers
  // 1 and says nothing.
  const Case cases[] = {
      {"dead", [](PlayerRecord& p) { p.Life = 0; }, false},
      {"passed out", [](PlayerRecord& p) { p.PassedOut = 1; }, false},
      {"plain administrator", [](PlayerRecord& p) { p.Admin = -1; }, false},
      {"super administrator",
       [](PlayerRecord& p) {
         p.Admin = -1;
         p.SuperAdmin = -1;
       },
       true},
  };
  for (const Case& c : cases) {
    eater_.Life = eater_.MaxLife;
    eater_.PassedOut = eater_.Admin = eater_.SuperAdmin = 0;
    c.set(eater_);
    Put(1, kApple, 3);
    world.Clear();
    EXPECT_EQ(UseLater(0, 1), 1) << c.what;
    EXPECT_EQ(Slot(1).Quantity, c.passes ? 2 : 3) << c.what;
    if (!c.passes) {
      EXPECT_TRUE(Texts().empty()) << c.what;
    }
  }
}

TEST_F(UseItemTest, InWaterOneDrawAtMostAQuarterPasses) {
  eater_.InWater = -1;
  Put(1, kApple, 5);
  // 0.3 is above the quarter, so the first eat is lost; 0.25 is not above it, so the second eat
  // goes through.
  random.Push(0.3);
  random.Push(0.25);
  EXPECT_EQ(UseLater(0, 1), 1);
  EXPECT_EQ(Slot(1).Quantity, 5);
  EXPECT_DOUBLE_EQ(eater_.LastUseTime, GetTime() + 0.9) << "the pace moved on all the same";
  EXPECT_EQ(UseLater(0, 1), 1);
  EXPECT_EQ(Slot(1).Quantity, 4);
}

TEST_F(UseItemTest, EatingTellsEveryEffectInOrder) {
  ItemDef& d = world.Definition(kApple);
  d.Food = 30;
  d.Coolness = 5;
  d.PoisonDamage = 4;
  d.PoisonCure = 10;
  d.FoodLife = 50;
  d.FoodStamina = 5;
  d.StealthVision = 10;
  d.StrengthBonus = 3;
  d.WisdomBonus = 2;
  d.BonusCount = 60;
  d.SkillIDBonus = kHerbSkill;
  d.SkillBonus = 7;
  eater_.Food = 240;
  eater_.Poison = 3;
  eater_.MaxLife = 100;
  eater_.Life = 80;
  eater_.Stamina = 0;
  eater_.Skill.at(kHerbSkill).Trained = -1;
  eater_.StrengthBonus = 9;
  eater_.StrengthBonusTime = 1;
  Put(1, kApple, 5);

  // Food 240 + 30 stops at 250 with the full text. Poison 3 + 4 = 7 is cured by the 10, which
  // tells 7. Life 80 + 50 stops at 100, which tells 20. The strength bonus of 9 is replaced by 3
  // with a time of 60.
  EXPECT_EQ(UseLater(0, 1), 1);
  EXPECT_EQ(eater_.Food, 250);
  EXPECT_EQ(eater_.Cold, 5);
  EXPECT_EQ(eater_.Poison, 0);
  EXPECT_EQ(eater_.Life, eater_.MaxLife);
  EXPECT_EQ(eater_.StealthVision, 10);
  EXPECT_EQ(eater_.StrengthBonus, 3) << "replaced, not added";
  EXPECT_EQ(eater_.StrengthBonusTime, 60);
  EXPECT_EQ(eater_.WisdomBonus, 2);
  EXPECT_EQ(eater_.Skill.at(kHerbSkill).Bonus, 7);
  EXPECT_EQ(eater_.Skill.at(kHerbSkill).BonusTime, 60);
  EXPECT_EQ(Slot(1).Quantity, 4);
  EXPECT_EQ(eater_.Burden, 98);

  const std::vector<view_test::Said> expected = {
      {"You are full", 7},
      {"Your Herbalism skill gets a temporary bonus", 8},
      {"You eat Apple", 8},
      {"You are poisoned for 4", 3},
      {"You are cured for 7", 8},
      {"You restore 20 LIFE", 8},
      {"You restore 5 STAMINA", 8},
      {"You cool off a bit.", 8},
      {"You get a Stealth Vision bonus of 10", 8},
      {"Your STRENGTH and WISDOM attributes get a temporary bonus", 8},
  };
  // Keeps only the listed texts, in the order they were sent, so any other texts from the eat do
  // not fail the check.
  std::vector<view_test::Said> got;
  for (const auto& s : Said()) {
    const bool listed = std::any_of(expected.begin(), expected.end(), [&](const auto& e) { return e.text == s.text; });
    if (listed) got.push_back(s);
  }
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(got[i].text, expected[i].text);
    EXPECT_EQ(got[i].colour, view_test::Told("", expected[i].colour).colour) << expected[i].text;
  }
}

TEST_F(UseItemTest, EatingCapsAndRefusals) {
  struct Case {
    const char* what;
    std::int16_t coolness;
    std::int16_t startCold, startWarmth;
    std::int16_t wantCold, wantWarmth;
  };
  // Cold 240 + 20 stops at 250; coolness -20 warms 245 up to 250; coolness -3 adds 3 warmth to 10.
  const Case cases[] = {
      {"cold capped", 20, 240, 0, 250, 0},
      {"warmth capped", -20, 0, 245, 0, 250},
      {"warmth grows by the absolute value", -3, 0, 10, 0, 13},
  };
  for (const Case& c : cases) {
    world.Definition(kApple).Coolness = c.coolness;
    eater_.Cold = c.startCold;
    eater_.Warmth = c.startWarmth;
    Put(1, kApple, 2);
    UseLater(0, 1);
    EXPECT_EQ(eater_.Cold, c.wantCold) << c.what;
    EXPECT_EQ(eater_.Warmth, c.wantWarmth) << c.what;
  }

  Put(2, kStone, 2);
  world.Clear();
  // A stone is not food, and the empty slot 3 gets the same refusal.
  UseLater(0, 2);
  UseLater(0, 3);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You cannot eat this item!", "You cannot eat this item!"}));
  EXPECT_EQ(Slot(2).Quantity, 2);

  // An equalized character is refused without a word and keeps both apples.
  eater_.Equalized = -1;
  world.Clear();
  Put(1, kApple, 2);
  UseLater(0, 1);
  EXPECT_EQ(Slot(1).Quantity, 2);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(UseItemTest, SkillBonusOfAnUntrainedSkillStillEats) {
  world.Definition(kApple).SkillIDBonus = kHerbSkill;
  world.Definition(kApple).SkillBonus = 7;
  Put(1, kApple, 1);
  // The untrained-skill text comes first, in colour 6, yet the single apple is still eaten and its
  // slot emptied.
  UseLater(0, 1);
  const auto said = Said();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said[0].text, "You must have Herbalism trained to get a bonus");
  EXPECT_EQ(said[0].colour, view_test::Told("", 6).colour);
  EXPECT_EQ(eater_.Skill.at(kHerbSkill).Bonus, 0);
  EXPECT_EQ(Slot(1).ItemID, 0) << "the last piece is eaten and the slot emptied";
  EXPECT_EQ(eater_.Burden, 98);
}

TEST_F(UseItemTest, BadSkillNumberRefusesTheEatBeforeAnyEffect) {
  // Skill numbers 51 and -1 raise before food, life or the stack change; the error is logged under
  // modItem_Use_Item and the request still answers 1.
  for (std::int16_t bad : {std::int16_t{51}, std::int16_t{-1}}) {
    world.Definition(kApple).SkillIDBonus = bad;
    world.Definition(kApple).Food = 10;
    world.Definition(kApple).FoodLife = 10;
    eater_.Food = 0;
    eater_.Life = 1;
    Put(1, kApple, 2);
    world.Clear();
    EXPECT_EQ(UseLater(0, 1), 1);
    EXPECT_EQ(eater_.Food, 0) << bad;
    EXPECT_EQ(eater_.Life, 1) << bad;
    EXPECT_EQ(Slot(1).Quantity, 2) << bad;
    EXPECT_TRUE(Texts().empty()) << bad;
    const auto lines = world.LogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Error_modItem_Use_Item : ") != std::string::npos; }))
        << bad;
  }
}

TEST_F(UseItemTest, SlotNumbersOutsideThePackAreRefused) {
  // Slots 0, 51 and 999999, used as either merge slot or as the split slot, fail the pack lookup;
  // the guard logs the error and answers 1.
  for (std::int32_t bad : {0, 51, 999999}) {
    world.Clear();
    EXPECT_EQ(UseLater(1, bad, 1), 1);
    EXPECT_EQ(UseLater(1, 1, bad), 1);
    EXPECT_EQ(UseLater(2, bad, 1), 1);
    EXPECT_FALSE(world.LogLines().empty()) << bad;
  }
}

TEST_F(UseItemTest, MergeCases) {
  struct Case {
    const char* what;
    std::int16_t idA;
    std::int32_t qtyA;
    std::int16_t idB;
    std::int32_t qtyB;
    int into, from;
    const char* text;  // nullptr: silent
    std::int32_t wantA;
    bool bGone;
  };
  // Over the limit, nothing moves and nothing is said, and the same slot twice returns at once.
  // Stone onto apple goes to the container checks, which refuse on the first one. Two bags share
  // an id, but bags are not stackable.
  const Case cases[] = {
      {"stacks join", kApple, 3, kApple, 4, 1, 2, nullptr, 7, true},
      {"over the stack limit", kApple, 60000, kApple, 60000, 1, 2, nullptr, 60000, false},
      {"same slot twice", kApple, 3, kApple, 3, 1, 1, nullptr, 3, false},
      {"two different items", kStone, 1, kApple, 1, 1, 2, "Cannot merge 2 differnet items!", 1, false},
      {"a stack of containers", kBag, 2, kApple, 1, 1, 2, "Container quantity must be 1", 2, false},
      {"two of one container", kBag, 1, kBag, 1, 1, 2,
       "These items are not stackable", 1, false},
  };
  for (const Case& c : cases) {
    Put(1, c.idA, c.qtyA);
    Put(2, c.idB, c.qtyB);
    world.Clear();
    UseLater(1, c.into, c.from);
    EXPECT_EQ(Slot(1).ItemID, c.idA) << c.what;
    EXPECT_EQ(Slot(1).Quantity, c.wantA) << c.what;
    EXPECT_EQ(Slot(2).ItemID == 0, c.bGone) << c.what;
    const std::vector<std::string> want = c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{};
    EXPECT_EQ(Texts(), want) << c.what;
  }
  Put(1, kApple, 1);
  Put(2, kApple, 1);
  // Equal ids with one differing data field are refused before any other stack check.
  Slot(2).Data3 = 4;
  world.Clear();
  UseLater(1, 1, 2);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Cannot merge 2 different items data!"});
}

TEST_F(UseItemTest, MergeIntoACarriedContainerKeepsTheBurden) {
  // The stone goes into a new container record for the bag and leaves slot 2; the burden stays at
  // 100.
  Put(1, kBag, 1);
  Put(2, kStone, 3);
  UseLater(1, 1, 2);
  EXPECT_EQ(Slot(2).ItemID, 0);
  ASSERT_NE(Slot(1).ContainerIndex, 0);
  EXPECT_FALSE(modItem_Is_Container_Empty(Slot(1).ContainerIndex));
  EXPECT_EQ(eater_.Burden, 100);
}

TEST_F(UseItemTest, SplitCases) {
  struct Case {
    const char* what;
    std::int32_t qty, amount;
    const char* text;
  };
  // Each refusal keeps the stack as it was and leaves slot 2 empty.
  const Case cases[] = {
      {"a single item", 1, 1, "Cannot split a single item"},
      {"the whole stack", 3, 3, "Illegal split"},
      {"nothing", 3, 0, "Illegal split"},
      {"more than there is", 3, 4, "Split too big"},
  };
  for (const Case& c : cases) {
    Put(1, kApple, c.qty);
    world.Clear();
    UseLater(2, 1, c.amount);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.text}) << c.what;
    EXPECT_EQ(Slot(1).Quantity, c.qty) << c.what;
    EXPECT_EQ(Slot(2).ItemID, 0) << c.what;
  }

  // A bag stack with a container record is refused even when the amount is legal.
  Put(1, kBag, 3);
  Slot(1).ContainerIndex = modItem_Get_New_Container();
  UseLater(2, 1, 1);
  EXPECT_EQ(Slot(1).Quantity, 3) << "a stack holding a container record is not split";
  EXPECT_EQ(Slot(2).ItemID, 0);

  // With slot 1 taken, the first free slot is 2, which receives the 2 split off from slot 3's 5.
  Put(1, kStone, 1);
  Put(3, kApple, 5);
  UseLater(2, 3, 2);
  EXPECT_EQ(Slot(3).Quantity, 3);
  EXPECT_EQ(Slot(2).ItemID, kApple);
  EXPECT_EQ(Slot(2).Quantity, 2);
  EXPECT_EQ(eater_.Burden, 100);
}

TEST_F(UseItemTest, SplitOffPartOfAWrittenStackGetsItsOwnWriting) {
  Put(1, kStone, 4);
  // The split-off piece gets a copied text record, so writing on it leaves slot 1's text
  // unchanged.
  modItem_Set_Writing(Slot(1), "Hello", 1);
  ASSERT_NE(Slot(1).TextIndex, 0);
  UseLater(2, 1, 1);
  ASSERT_EQ(Slot(2).Quantity, 1);
  EXPECT_NE(Slot(2).TextIndex, Slot(1).TextIndex);
  EXPECT_EQ(ItemTexts.at(Slot(2).TextIndex).Text.Trimmed(), "Hello");
  modItem_Set_Writing(Slot(2), "Changed", 1);
  EXPECT_EQ(ItemTexts.at(Slot(1).TextIndex).Text.Trimmed(), "Hello");
}

TEST_F(UseItemTest, AutoStackAndOtherKinds) {
  Put(1, kApple, 2);
  Put(4, kApple, 3);
  // Auto-stack of slot 1 pulls in the apples from slot 4, giving 2 + 3 = 5, and resets the pace to
  // now.
  EXPECT_EQ(UseLater(3, 1), 1);
  EXPECT_EQ(Slot(1).Quantity, 5);
  EXPECT_EQ(Slot(4).ItemID, 0);
  EXPECT_DOUBLE_EQ(eater_.LastUseTime, GetTime());
  // An unknown kind answers 1; a bare-hand use naming no map item ends before the use with 2.
  for (const auto& [kind, answer] : {std::pair{4, 1}, std::pair{99, 1}, std::pair{40, 2}}) {
    EXPECT_EQ(UseLater(kind, 1), answer) << kind;
    // Each of these kinds keeps the 0.9 pace.
    EXPECT_DOUBLE_EQ(eater_.LastUseTime, GetTime() + 0.9) << kind;
  }
}

}  // namespace
