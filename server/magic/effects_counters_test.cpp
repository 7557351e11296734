/*
 * Checks the counter effects and essence steal with scripted random draws: poison rising to its
 * cap, cures taking what is there, ice freezing any target but chilling only a character with a
 * connection, blindness resending the world state, and essence steal's amount held between 1 and
 * 10. The expected experience is ten per point on Other, five per point when the caster targets
 * himself, and 0 for a step of zero or less.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "magic/effect_test_fixture.h"
#include "magic/spell_effects.h"

using namespace view_test;

namespace {

constexpr std::uint8_t kStatsId = 27, kWorldStateId = 22;

class CounterEffectTest : public EffectTest {};

TEST_F(CounterEffectTest, PoisonRisesToItsCapAndACureTakesWhatIsThere) {
  // With variance 0 and draw 0.5 the roll is the field itself, so -20 against 195 poison is cut to
  // a step of 5. Against 230 the step is -30 and the poison falls to 200. With variance 10 and
  // draw 0.0 the roll is 2 - 10 = -8, and the cure raises 199 to 207.
  struct {
    const char* what;
    std::int16_t field, variance, target, before;
    double draw;
    std::int16_t after;
    std::int32_t experience;
    Said toHero;
  } cases[] = {
      {"poison near the cap", -20, 0, kHero, 195, 0.5, 200, 25, Told("You cast Zap on yourself for 5 POISON", 3)},
      {"poison near the cap on another", -20, 0, kOther, 195, 0.5, 200, 50,
       Told("You cast Zap on Other for 5 POISON", 8)},
      {"a poison above the cap comes down", -20, 0, kHero, 230, 0.5, 200, 0,
       Told("You cast Zap on yourself for -30 POISON", 3)},
      {"a cure larger than the poison", 20, 0, kHero, 6, 0.5, 0, 30, Told("You cast Zap on yourself for 6 CURE", 11)},
      {"a cure without poison", 20, 0, kHero, 0, 0.5, 0, 0, Told("You cast Zap on yourself for 0 CURE", 11)},
      {"a negative cure raises the poison without a cap", 2, 10, kHero, 199, 0.0, 207, 0,
       Told("You cast Zap on yourself for -8 CURE", 11)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Zap().Cure = c.field;
    Zap().Variance = c.variance;
    PlayerAt(c.target).Poison = c.before;
    ScriptedRandom draws{c.draw};
    EXPECT_EQ(modMagic_Effect_Cure(kHero, c.target, kZap, 1), c.experience);
    EXPECT_EQ(PlayerAt(c.target).Poison, c.after);
    EXPECT_EQ(Texts(1), std::vector<Said>{c.toHero});
  }
}

// The body temperature is recomputed (and retold) only when a spell brings
// Cold or Warmth past 20 and leaves it at or below 200; TempLevel starts at a
// mark that any recomputation replaces.
constexpr std::int16_t kUntold = 99;

// Ice caps at 15, so at 15 the step is 0, yet Cold still rises from 30 to 50 and is retold. Cold
// of 190 plus 20 passes 200 and is clamped without a retelling. Warmth 5 on ice 3 takes only 3 and
// lifts Warmth from 1 to 21.
TEST_F(CounterEffectTest, IceFreezesAndChillsACharacterButOnlyFreezesAMonster) {
  struct {
    const char* what;
    std::int16_t field, target, ice, cold, warmth;
    std::int16_t iceAfter, coldAfter, warmthAfter;
    std::int32_t experience;
    bool retold;
    std::size_t textsToTarget;
  } cases[] = {
      {"a first freeze", -5, kOther, 0, 0, 0, 5, 20, 0, 50, false, 1},
      {"a freeze at the cap still chills", -5, kOther, 15, 30, 0, 15, 50, 0, 0, true, 1},
      {"chill held at 200", -5, kOther, 0, 190, 0, 5, 200, 0, 50, false, 1},
      {"chill up to 200 exactly", -5, kOther, 0, 180, 0, 5, 200, 0, 50, true, 1},
      {"warmth", 5, kOther, 3, 0, 1, 0, 0, 21, 30, true, 1},
      {"a monster", -5, kRat, 0, 0, 0, 5, 0, 0, 50, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ScriptedRandom draws{0.5};
    Zap().Ice = c.field;
    PlayerRecord& t = PlayerAt(c.target);
    t.Ice = c.ice;
    t.Cold = c.cold;
    t.Warmth = c.warmth;
    t.TempLevel = kUntold;
    EXPECT_EQ(modMagic_Effect_Ice(kHero, c.target, kZap, 1), c.experience);
    EXPECT_EQ(t.Ice, c.iceAfter);
    EXPECT_EQ(t.Cold, c.coldAfter);
    EXPECT_EQ(t.Warmth, c.warmthAfter);
    EXPECT_EQ(t.TempLevel != kUntold, c.retold);
    std::size_t said = 0;
    // Only texts from Hero to connection 2 are counted. The rat has no connection, so in that case
    // connection 2 (Other) hears nothing.
    for (const Said& s : Texts(2)) said += s.text.rfind("Hero cast Zap", 0) == 0 ? 1 : 0;
    EXPECT_EQ(said, c.textsToTarget);
  }
}

TEST_F(CounterEffectTest, BlindnessResendsTheWorldState) {
  ScriptedRandom draws{0.5};
  Zap().Blind = -20;
  // A -20 blind is cut to the cap of 15, worth 150. Sight of 4 then takes 15 down to 11, worth 40.
  EXPECT_EQ(modMagic_Effect_Blind(kHero, kOther, kZap, 1), 150);
  EXPECT_EQ(Other().Blind, 15);
  EXPECT_EQ(Texts(2), (std::vector<Said>{Told("Hero cast Zap on you for 15 BLIND", 3)}));
  // The blinding and the later sight each resend the world state to Other once.
  EXPECT_EQ(Count_Of(kWorldStateId, 2), 1);

  world.Clear();
  Zap().Blind = 4;
  EXPECT_EQ(modMagic_Effect_Blind(kHero, kOther, kZap, 1), 40);
  EXPECT_EQ(Other().Blind, 11);
  EXPECT_EQ(Texts(1), (std::vector<Said>{Told("You cast Zap on Other for 4 SIGHT", 11)}));
  EXPECT_EQ(Count_Of(kWorldStateId, 2), 1);
}

TEST_F(CounterEffectTest, EssenceStealUsesAnAmountFrom1To10) {
  struct {
    std::int16_t field;
    std::int32_t experience;
  } cases[] = {{0, 10}, {-3, 10}, {4, 40}, {25, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    SetUp();
    ScriptedRandom draws{0.0};
    // The row with field 0 casts 1 with variance 3, which draw 0.0 rolls down to -2. Like -3, it
    // is raised to 1 and worth 10, while 25 is cut to 10 and worth 100.
    Zap().EssenceSteal = c.field == 0 ? 1 : c.field;
    Zap().Variance = c.field == 0 ? 3 : 0;  // 1 - 3: a roll below 1
    Other().Life = Other().MaxLife = 100;
    Hero().Life = 1;
    Hero().MaxLife = 100;
    EXPECT_EQ(modMagic_Effect_EssenceSteal(kHero, kOther, kZap, 1), c.experience);
    // Life moves from Other to Hero, and each side gets exactly one stats message.
    EXPECT_GT(Hero().Life, 1);
    EXPECT_LT(Other().Life, 100);
    EXPECT_EQ(Count_Of(kStatsId, 1), 1);
    EXPECT_EQ(Count_Of(kStatsId, 2), 1);
  }
}

TEST_F(CounterEffectTest, WithoutATargetPlayerNothingHappens) {
  Zap().Cure = -5;
  Zap().EssenceSteal = 5;
  EXPECT_EQ(modMagic_Effect_Cure(kHero, 0, kZap, 1), 0);
  EXPECT_EQ(modMagic_Effect_EssenceSteal(kHero, 0, kZap, 1), 0);
  EXPECT_EQ(PlayerAt(0).Poison, 0);
  EXPECT_TRUE(world.sent.empty());
}

}  // namespace
