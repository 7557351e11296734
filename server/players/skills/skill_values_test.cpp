/*
 * Checks modPlayer_Skill_Value case by case for its value and Status, the errors it logs, the Base
 * that modPlayer_Adjust_Skill derives, and the rolls of modPlayer_Skill_Roll under draws scripted
 * by ScriptedRandom. Fresh() rebuilds the Sword definition and entry before each case. The value
 * therefore starts at Base 10 + Raised 55 = 65, with no burden penalty.
 */
#include "players/skills/skill_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/settings/settings_rules.h"
#include "players/progress_test_fixture.h"
#include "testkit/scripted_random.h"

namespace {

constexpr std::int16_t kSword = 4;

class SkillValueTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    Fresh();
  }
  // Vera with Sword trained at base 10 and 55 raised, carrying half her limit.
  void Fresh() {
    Fresh_Character();
    SkillDefs.at(kSword) = SkillDef{};
    Define_Skill(kSword, "Sword");
    SkillEntry& e = P().Skill.at(kSword);
    e.Trained = -1;
    e.Base = 10;
    e.Raised = 55;
    P().MaxBurden = 1000;
    P().Burden = 500;
  }
  SkillEntry& Sword() { return P().Skill.at(kSword); }
};

// Vitae 0.8 gives 65 x 0.8 = 52 with Status 2, and a burden 30 over costs 2, giving 63. A skill
// bonus of 5 gives 70 with Status 1, and a bonus of 4 against a penalty of 4 leaves 65 with Status
// 0. Without perks, 10 + 440 = 450 is held to 400.
TEST_F(SkillValueTest, ValueAndStatus) {
  struct Case {
    const char* what;
    std::function<void(PlayerRecord&, SkillEntry&, SkillDef&)> set;
    std::int16_t value, status;
  } cases[] = {
      {"plain", [](auto&, auto&, auto&) {}, 65, 0},
      {"a skill bonus raises", [](PlayerRecord& p, auto&, auto&) { p.SkillBonus = 5; }, 70, 1},
      {"vitae lowers", [](PlayerRecord& p, auto&, auto&) { p.Vitae = 0.8f; }, 52, 2},
      {"burden 30 over on a burden skill", [](PlayerRecord& p, auto&, SkillDef& d) {
         d.BurdenFactor = -1;
         p.Burden = p.MaxBurden + 30;
       }, 63, 2},
      {"burden 10 over rounds to no penalty", [](PlayerRecord& p, auto&, SkillDef& d) {
         d.BurdenFactor = -1;
         p.Burden = p.MaxBurden + 10;
       }, 65, 0},
      {"burden 50 over rounds half to even", [](PlayerRecord& p, auto&, SkillDef& d) {
         d.BurdenFactor = -1;
         p.Burden = p.MaxBurden + 50;
       }, 63, 2},
      {"burden only counts on burden skills", [](PlayerRecord& p, auto&, auto&) { p.Burden = p.MaxBurden + 400; }, 65, 0},
      {"an administrator carries freely", [](PlayerRecord& p, auto&, SkillDef& d) {
         d.BurdenFactor = -1;
         p.Admin = -1;
         p.Burden = p.MaxBurden + 400;
       }, 65, 0},
      {"a monster carries freely", [](PlayerRecord& p, auto&, SkillDef& d) {
         d.BurdenFactor = -1;
         p.ConnectionIndex = NoConnection;
         p.Burden = p.MaxBurden + 400;
       }, 65, 0},
      {"drink and a penalty lower", [](PlayerRecord& p, auto&, auto&) {
         p.DrunkPenalty = 3;
         p.SkillPenalty = 2;
       }, 60, 2},
      {"bonus and penalty that cancel", [](PlayerRecord& p, SkillEntry& e, auto&) {
         e.ArmedBonus = 4;
         p.DrunkPenalty = 4;
       }, 65, 0},
      {"every bonus counts", [](PlayerRecord& p, SkillEntry& e, auto&) {
         p.SkillBonus = 1;
         e.Bonus = 2;
         e.ArmedBonus = 3;
         e.MonsterBonus = 4;
       }, 75, 1},
      {"lowered by vitae even from nothing", [](PlayerRecord& p, SkillEntry& e, auto&) {
         p.Vitae = 0.9f;
         e.Base = e.Raised = 0;
       }, 0, 2},
      // 5 x 0.7f is 3.49999994: rounding the product to a float first would give 4.
      {"the vitae product is not rounded to a float", [](PlayerRecord& p, SkillEntry& e, auto&) {
         p.Vitae = 0.7f;
         e.Base = 5;
         e.Raised = 0;
       }, 3, 2},
      {"capped without perks", [](auto&, SkillEntry& e, auto&) { e.Raised = 440; }, 400, 0},
      {"perks are not capped", [](PlayerRecord& p, SkillEntry& e, auto&) {
         p.Perks = -1;
         e.Raised = 440;
       }, 450, 0},
      {"monsters are not capped", [](PlayerRecord& p, SkillEntry& e, auto&) {
         p.ConnectionIndex = NoConnection;
         e.Raised = 440;
       }, 450, 0},
      {"untrained is 10 whatever the bonus", [](PlayerRecord& p, SkillEntry& e, auto&) {
         e.Trained = 0;
         p.SkillBonus = 50;
         p.Vitae = 0.5f;
       }, 10, 0},
      {"equalized is 200 above the cap, trained or not", [](PlayerRecord& p, SkillEntry& e, auto&) {
         Settings.SKILLCAP = 100;
         p.Equalized = -1;
         e.Trained = 0;
         e.Status = 1;
       }, 200, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // SKILLCAP belongs to Settings and the equalized case lowers it, so it is set again for every
    // case.
    Settings.SKILLCAP = 400;
    // Status 7 shows whether the call wrote Status; the equalized case expects the 1 it set,
    // because that path returns before the reset.
    Sword().Status = 7;
    c.set(P(), Sword(), SkillDefs.at(kSword));
    EXPECT_EQ(modPlayer_Skill_Value(kSlot, kSword), c.value);
    EXPECT_EQ(Sword().Status, c.status);
  }
}

// Skill 51 is outside the entries, and Raised 32767 overflows when Base is added. Both return 0
// and log one line each.
TEST_F(SkillValueTest, ErrorsGiveZeroWithTheirLine) {
  EXPECT_EQ(modPlayer_Skill_Value(kSlot, 51), 0);
  Sword().Raised = 32767;
  EXPECT_EQ(modPlayer_Skill_Value(kSlot, kSword), 0);
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Error: modPlayer_Skill_Value : Subscript out of range");
  EXPECT_EQ(lines[1], "Error: modPlayer_Skill_Value : Overflow");
}

// Only Strength and Dexterity are flagged, so Quickness 99 is ignored.
TEST_F(SkillValueTest, BaseFromTheCountedAttributes) {
  SkillDef& d = SkillDefs.at(kSword);
  d = SkillDef{};
  d.Strength = 1;
  d.Dexterity = 1;
  d.Divisor = 4;
  P().Strength = 21;
  P().Dexterity = 17;
  P().Quickness = 99;  // not counted
  modPlayer_Adjust_Skill(kSlot);
  EXPECT_EQ(Sword().Base, 10) << "38 / 4 = 9.5 rounds to even";
  // 21 + 15 = 36, and 36 / 4 = 9.
  P().Dexterity = 15;
  modPlayer_Adjust_Skill(kSlot);
  EXPECT_EQ(Sword().Base, 9);
  // The magic bonus lifts effective Dexterity to 19: 40 / 4 = 10.
  P().DexterityMagicBonus = 4;
  modPlayer_Adjust_Skill(kSlot);
  EXPECT_EQ(Sword().Base, 10) << "effective values count";

  // Skill 7 copies the definition while its Divisor is still 4. As an untrained entry it is
  // skipped and keeps 33, while Sword's Divisor of 0 sets its Base to 0.
  SkillEntry& untrained = P().Skill.at(7);
  untrained.Base = 33;
  SkillDefs.at(7) = d;
  d.Divisor = 0;  // what a failed load leaves
  modPlayer_Adjust_Skill(kSlot);
  EXPECT_EQ(Sword().Base, 0);
  EXPECT_EQ(untrained.Base, 33) << "untrained entries keep theirs";
}

// A monster with no owner keeps its Base of 10; once TameOwnerIndex is set, Base is worked out
// from the default definition.
TEST_F(SkillValueTest, OnlyTamedMonstersAreAdjusted) {
  P().ConnectionIndex = NoConnection;
  modPlayer_Adjust_Skill(kSlot);
  EXPECT_EQ(Sword().Base, 10);
  P().TameOwnerIndex = 2;
  modPlayer_Adjust_Skill(kSlot);
  EXPECT_EQ(Sword().Base, 20) << "DEX 20 + QUICK 20, divided by 2";
}

// Each case must use exactly its scripted draws, one for type 0 and two for type 1. In the last
// case the first draw of 0.999 gives a reach of 6.993, squared about 48.9, so the spread is 1 and
// 64 + 1.998 rounds to 66.
TEST_F(SkillValueTest, RollsAroundTheValue) {
  struct Case {
    std::int16_t type, alpha;
    std::initializer_list<double> draws;
    std::int16_t roll;
  } cases[] = {
      {0, 50, {0.0}, 15},        // the low end: value 65 - 50
      {0, 50, {0.5}, 65},
      {0, 50, {0.999}, 115},     // 99.9 + 15 rounds up to the high end
      {0, 0, {0.0}, 65},         // no width: always the value
      {0, 0, {0.999}, 65},
      {5, 50, {0.25}, 40},       // an unknown type rolls as type 0
      {1, 50, {0.0, 0.0}, 15},   // full spread 50
      {1, 50, {0.0, 0.999}, 115},
      {1, 50, {0.5, 0.75}, 84},  // W 7: 3.5 squared is 12.25, spread 38; 57 + 27
      {1, 50, {0.999, 0.999}, 66},  // spread nearest(50 - 48.9) = 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " alpha " << c.alpha << " first draw " << *c.draws.begin());
    // Deriving under type 0 first sets the width that an unknown type then keeps. With alpha 50
    // that width is 100, since a 0.5 draw lands on 50 + 15 = 65.
    Settings.SKILLROLLTYPE = 0;
    Settings.SKILLROLLALPHA = c.alpha;
    Settings_Derive_Skill_Roll_Spread(Settings);
    Settings.SKILLROLLTYPE = c.type;
    Settings_Derive_Skill_Roll_Spread(Settings);  // an unknown type keeps the width type 0 gave
    ScriptedRandom random(c.draws);
    EXPECT_EQ(modPlayer_Skill_Roll(kSlot, kSword), c.roll);
    EXPECT_EQ(random.Used(), c.draws.size());
  }
}

}  // namespace
