/*
 * Checks the five attribute effects as Hero casts Zap on Other or on himself: how bonuses meet,
 * how penalties wear down, the cap on times, which fields and words each effect uses, and the
 * error and no-target cases. Each table-driven test calls SetUp again per case, so every case
 * starts from fresh records and an empty message log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "magic/effect_test_fixture.h"
#include "magic/spell_effects.h"

using namespace view_test;

namespace {

constexpr std::uint8_t kStats2Id = 43;

class AttributeEffectTest : public EffectTest {};

TEST_F(AttributeEffectTest, BonusesMeetHalfwayPenaltiesWearDownAndTimesStopAt200) {
  // Each case's casts run in order against one target. In the last row, power 0 leaves the time at
  // 0 although the bonus is still set.
  struct {
    const char* what;
    std::vector<std::int16_t> casts;  // the spell's STRENGTH, cast in turn
    float power;
    std::int16_t bonusBefore, penaltyBefore;
    std::int16_t bonus, bonusTime, penalty, penaltyTime;
  } cases[] = {
      {"a first bonus", {6}, 1, 0, 0, 6, 60, 0, 0},
      {"stacked four times", {6, 6, 6, 6}, 1, 0, 0, 6, 200, 0, 0},
      {"+10 on 5 gives 8", {10}, 1, 5, 0, 8, 60, 0, 0},
      {"+8 on 5 gives 6", {8}, 1, 5, 0, 6, 60, 0, 0},
      {"+2 on 10 gives 6", {2}, 1, 10, 0, 6, 60, 0, 0},
      {"-4, again, then -9", {-4, -4, -9}, 1, 0, 0, 0, 0, 9, 180},
      {"-4 then -4 leaves 3", {-4, -4}, 1, 0, 0, 0, 0, 3, 120},
      {"a bonus leaves a penalty", {6}, 1, 0, 4, 6, 60, 4, 0},
      {"a penalty leaves a bonus", {-6}, 1, 4, 0, 4, 0, 6, 60},
      {"power 0.5", {6}, 0.5f, 0, 0, 6, 30, 0, 0},
      {"power 0", {6}, 0, 0, 0, 6, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The bonus and penalty start as the case says, and both times start at 0 from the fresh
    // record.
    Other().StrengthMagicBonus = c.bonusBefore;
    Other().StrengthMagicPenalty = c.penaltyBefore;
    for (std::int16_t f : c.casts) {
      Zap().Strength = f;
      EXPECT_EQ(modMagic_Effect_Strength(kHero, kOther, kZap, c.power), 0);
    }
    EXPECT_EQ(Other().StrengthMagicBonus, c.bonus);
    EXPECT_EQ(Other().StrengthMagicBonusTime, c.bonusTime);
    EXPECT_EQ(Other().StrengthMagicPenalty, c.penalty);
    EXPECT_EQ(Other().StrengthMagicPenaltyTime, c.penaltyTime);
  }
}

// Drives each public effect through member pointers, so one body checks that each effect reads its
// own SpellDef field, writes its own bonus and penalty, and tells its own word.
TEST_F(AttributeEffectTest, EachMemberWritesItsOwnFieldsAndWords) {
  using Effect = std::int32_t (*)(std::int16_t, std::int16_t, std::int16_t, float);
  struct {
    Effect effect;
    std::int16_t SpellDef::*field;
    std::int16_t PlayerRecord::*bonus;
    std::int16_t PlayerRecord::*penalty;
    const char* word;
    bool burden;
  } cases[] = {
      {modMagic_Effect_Strength, &SpellDef::Strength, &PlayerRecord::StrengthMagicBonus,
       &PlayerRecord::StrengthMagicPenalty, "STRENGTH", true},
      {modMagic_Effect_Dexterity, &SpellDef::Dexterity, &PlayerRecord::DexterityMagicBonus,
       &PlayerRecord::DexterityMagicPenalty, "DEXTERITY", false},
      {modMagic_Effect_Quickness, &SpellDef::Quickness, &PlayerRecord::QuicknessMagicBonus,
       &PlayerRecord::QuicknessMagicPenalty, "QUICKNESS", false},
      {modMagic_Effect_Intelligence, &SpellDef::Intelligence, &PlayerRecord::IntelligenceMagicBonus,
       &PlayerRecord::IntelligenceMagicPenalty, "INTELLIGENCE", false},
      {modMagic_Effect_Wisdom, &SpellDef::Wisdom, &PlayerRecord::WisdomMagicBonus, &PlayerRecord::WisdomMagicPenalty,
       "WISDOM", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    SetUp();
    Zap().*c.field = 3;
    c.effect(kHero, kOther, kZap, 1);
    EXPECT_EQ(Other().*c.bonus, 3);
    const std::string word = c.word;
    // The caster sees a bonus in colour 11, and below, a penalty in colour 3.
    EXPECT_EQ(Texts(1), (std::vector<Said>{Told("You cast Zap on Other for 3 " + word + " BONUS", 11)}));
    // Connection 2 is Other's, so counting the second stats message there shows which effect
    // carries the burden.
    EXPECT_EQ(Count_Of(kStats2Id, 2), c.burden ? 1 : 0) << "only strength carries the burden";

    world.Clear();
    Zap().*c.field = -2;
    c.effect(kHero, kHero, kZap, 1);
    EXPECT_EQ(Hero().*c.penalty, 2);
    // Strength may go on to tell the caster about his burden.
    const std::vector<Said> told = Texts(1);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), Told("You cast Zap on yourself for 2 " + word + " PENALTY", 3));
    // When the caster targets himself, the animation goes to his own connection exactly once.
    EXPECT_EQ(Animations_Sent(1), (std::vector<std::int16_t>{kZapAnimation}));
  }
}

// Both cases fail inside the guard: -32768 cannot be negated in 16 bits, and power 1000 asks for
// 60000 ticks. The result is still 0, nothing is told, and exactly one log line starts with the
// effect's name.
TEST_F(AttributeEffectTest, ImpossibleValuesEndTheEffectWithItsLine) {
  struct {
    const char* what;
    std::int16_t field;
    float power;
  } cases[] = {
      {"a penalty of -32768", -32768, 1},
      {"a time past 16 bits", 4, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Zap().Wisdom = c.field;
    EXPECT_EQ(modMagic_Effect_Wisdom(kHero, kOther, kZap, c.power), 0);
    EXPECT_TRUE(Texts(1).empty());
    const auto lines = world.LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Error_modMagic_Effect_Wisdom : ", 0), 0u) << lines[0];
  }
}

TEST_F(AttributeEffectTest, WithoutATargetPlayerNothingHappens) {
  Zap().Strength = 5;
  EXPECT_EQ(modMagic_Effect_Strength(kHero, 0, kZap, 1), 0);
  // Slot 0 stays untouched and no message is sent to anyone.
  EXPECT_EQ(PlayerAt(0).StrengthMagicBonus, 0);
  EXPECT_TRUE(world.sent.empty());
}

}  // namespace
