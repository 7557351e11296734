/*
 * Checks the timed spell effects (mana renewal, armour and hero, plus the life and stamina renewal
 * texts) in the EffectTest world. Each case writes a value into one field of the Zap spell, casts
 * from kHero onto a target, and then reads what the cast left: the target's amount and pass pair,
 * the texts and animations sent, the skill list and the log. The table-driven tests call SetUp()
 * again for every row, so each row starts from a fresh world. ScriptedRandom pins the random
 * draws, so the pass counts can be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/numbers.h"
#include "magic/effect_test_fixture.h"
#include "magic/spell_effects.h"

using namespace view_test;

namespace {

// Adds nothing to EffectTest; the name only groups these cases.
class TimedEffectTest : public EffectTest {};

// One cast of MANA renewal, armour or hero with v on the other character,
// whose pair starts as given; the pair after it.
TEST_F(TimedEffectTest, AmountsAverageOrWearDownAndPassesGrowUpToTheirCap) {
  using Effect = std::int32_t (*)(std::int16_t, std::int16_t, std::int16_t, float);
  // One row per cast. The rows pin the expected arithmetic: a renewal of 12 over an existing 8
  // gives 10, and 5 with 10 gives 7.5, which becomes 8, while 5 with 8 gives 6.5, which becomes 6.
  // Renewals above 20 are held at 20. Pass counts are held at 255 for mana and hero and at 200 for
  // armour.
  struct {
    const char* what;
    Effect effect;
    // The SpellDef field that receives v, written through this member pointer.
    std::int16_t SpellDef::*field;
    std::int16_t v;
    float power;
    // The value the scripted random source returns. With mana at power 1, a draw of 0.0 adds 20
    // passes, 0.5 adds 25 and 0.99 adds 30.
    double draw;
    int amountBefore, passesBefore;
    int amountAfter, passesAfter;
    // Picks which side of the pair amount(), passes() and set() touch: denial, penalty or skill
    // penalty instead of renewal, armour or bonus.
    bool harmful;
  } cases[] = {
      {"a first renewal", modMagic_Effect_ManaRenewal, &SpellDef::ManaRenewal, 8, 1, 0.5, 0, 0, 8, 25, false},
      {"a second renewal meets it halfway", modMagic_Effect_ManaRenewal, &SpellDef::ManaRenewal, 12, 1, 0.0, 8, 25, 10,
       45, false},
      {"a renewal above 20", modMagic_Effect_ManaRenewal, &SpellDef::ManaRenewal, 50, 1, 0.99, 0, 0, 20, 30, false},
      {"7.5 goes to 8", modMagic_Effect_ManaRenewal, &SpellDef::ManaRenewal, 10, 1, 0.0, 5, 0, 8, 20, false},
      {"6.5 goes to 6", modMagic_Effect_ManaRenewal, &SpellDef::ManaRenewal, 8, 1, 0.0, 5, 0, 6, 20, false},
      {"passes held at 255", modMagic_Effect_ManaRenewal, &SpellDef::ManaRenewal, 8, 1, 0.5, 8, 250, 8, 255, false},
      {"a denial as strong wears down", modMagic_Effect_ManaRenewal, &SpellDef::ManaRenewal, -5, 1, 0.0, 5, 0, 4, 20,
       true},
      {"a stronger denial", modMagic_Effect_ManaRenewal, &SpellDef::ManaRenewal, -5, 1, 0.0, 3, 0, 5, 20, true},
      {"a denial above 20", modMagic_Effect_ManaRenewal, &SpellDef::ManaRenewal, -40, 1, 0.0, 0, 0, 20, 20, true},
      {"armour at power 1.5", modMagic_Effect_Armor, &SpellDef::Armor, 10, 1.5f, 0.5, 0, 0, 10, 90, false},
      {"armour again", modMagic_Effect_Armor, &SpellDef::Armor, 20, 1.5f, 0.5, 10, 90, 15, 180, false},
      {"armour without a cap", modMagic_Effect_Armor, &SpellDef::Armor, 300, 1, 0.5, 0, 180, 300, 200, false},
      {"a penalty held at 200 passes", modMagic_Effect_Armor, &SpellDef::Armor, -3, 1, 0.5, 3, 200, 2, 200, true},
      {"power 0 adds no passes", modMagic_Effect_Armor, &SpellDef::Armor, 6, 0, 0.5, 0, 0, 6, 0, false},
      {"hero", modMagic_Effect_Hero, &SpellDef::Hero, 30, 1, 0.5, 0, 230, 30, 255, false},
      {"nova", modMagic_Effect_Hero, &SpellDef::Hero, -4, 1, 0.5, 0, 0, 4, 60, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the fixture so the pair, the spell and the sent messages of the previous row do not
    // carry over.
    SetUp();
    PlayerRecord& t = Other();
    // The effect is told apart by comparing function pointers; any other effect is treated as
    // hero.
    const bool mana = c.effect == modMagic_Effect_ManaRenewal;
    const bool armour = c.effect == modMagic_Effect_Armor;
    auto amount = [&]() -> int {
      if (mana) return c.harmful ? t.ManaDenial : t.ManaRenewal;
      if (armour) return c.harmful ? t.ArmorPenalty : t.MagicArmor;
      return c.harmful ? t.SkillPenalty : t.SkillBonus;
    };
    auto passes = [&]() -> int {
      if (mana) return c.harmful ? t.ManaDenialTime : t.ManaRenewalTime;
      if (armour) return c.harmful ? t.ArmorPenaltyTime : t.MagicArmorTime;
      return c.harmful ? t.SkillPenaltyTime : t.SkillBonusTime;
    };
    // Writes only the chosen side of the pair; the other five amounts keep whatever SetUp left.
    auto set = [&](int a, int p) {
      if (mana && c.harmful) t.ManaDenial = S16(a), t.ManaDenialTime = S16(p);
      if (mana && !c.harmful)
        t.ManaRenewal = static_cast<std::uint8_t>(a), t.ManaRenewalTime = static_cast<std::uint8_t>(p);
      if (armour && c.harmful)
        t.ArmorPenalty = static_cast<std::uint8_t>(a), t.ArmorPenaltyTime = static_cast<std::uint8_t>(p);
      if (armour && !c.harmful) t.MagicArmor = S16(a), t.MagicArmorTime = S16(p);
      if (!mana && !armour && c.harmful)
        t.SkillPenalty = static_cast<std::uint8_t>(a), t.SkillPenaltyTime = static_cast<std::uint8_t>(p);
      if (!mana && !armour && !c.harmful)
        t.SkillBonus = static_cast<std::uint8_t>(a), t.SkillBonusTime = static_cast<std::uint8_t>(p);
    };
    set(c.amountBefore, c.passesBefore);
    // The v is written after SetUp, so the cast reads this row's value.
    Zap().*c.field = c.v;
    // Stays in scope until the end of the iteration, so every draw the cast makes comes from
    // c.draw.
    ScriptedRandom draws{c.draw};
    EXPECT_EQ(c.effect(kHero, kOther, kZap, c.power), 0);
    EXPECT_EQ(amount(), c.amountAfter);
    EXPECT_EQ(passes(), c.passesAfter);
    // The sum of all six amounts equals the expected amount only if the other five are still zero,
    // which shows the cast wrote one field.
    EXPECT_EQ(t.ManaRenewal + t.ManaDenial + t.MagicArmor + t.ArmorPenalty + t.SkillBonus + t.SkillPenalty,
              c.amountAfter)
        << "the other side of the pair is untouched";
  }
}

// Text colours in these rows: 11 for a helpful effect, 3 for a harmful one reaching its target (or
// the caster himself), and 8 for the caster who harmed someone else.
TEST_F(TimedEffectTest, TextsNameTheEffectInTheColoursOfItsSide) {
  struct {
    const char* what;
    std::int32_t (*effect)(std::int16_t, std::int16_t, std::int16_t, float);
    std::int16_t SpellDef::*field;
    std::int16_t v, target;
    // The texts Texts(1) and Texts(2) must hold after the cast; an empty toTarget means the second
    // connection receives nothing.
    std::vector<Said> toHero, toTarget;
  } cases[] = {
      {"a renewal on oneself",
       modMagic_Effect_LifeRenewal,
       &SpellDef::LifeRenewal,
       4,
       kHero,
       {Told("You cast Zap on yourself for 4 LIFERENEWAL gain", 11)},
       {}},
      {"a denial on oneself",
       modMagic_Effect_StaminaRenewal,
       &SpellDef::StaminaRenewal,
       -4,
       kHero,
       {Told("You cast Zap on yourself for 4 STAMINADENIAL damage", 3)},
       {}},
      {"a denial on another",
       modMagic_Effect_ManaRenewal,
       &SpellDef::ManaRenewal,
       -4,
       kOther,
       {Told("You cast Zap on Other for 4 MANADENIAL damage", 8)},
       {Told("Hero cast Zap on you for 4 MANADENIAL damage", 3)}},
      {"armour on another",
       modMagic_Effect_Armor,
       &SpellDef::Armor,
       4,
       kOther,
       {Told("You cast Zap on Other for 4 MAGICARMOR", 11)},
       {Told("Hero cast Zap on you for 4 MAGICARMOR", 11)}},
      {"an armour penalty on another",
       modMagic_Effect_Armor,
       &SpellDef::Armor,
       -4,
       kOther,
       {Told("You cast Zap on Other for 4 ARMOR PENALTY", 8)},
       {Told("Hero cast Zap on you for 4 ARMOR PENALTY", 3)}},
      {"hero on another",
       modMagic_Effect_Hero,
       &SpellDef::Hero,
       4,
       kOther,
       {Told("You cast Zap on Other for 4 HERO", 11)},
       {Told("Hero cast Zap on you for 4 HERO", 11)}},
      {"nova on oneself",
       modMagic_Effect_Hero,
       &SpellDef::Hero,
       -4,
       kHero,
       {Told("You cast Zap on yourself for 4 NOVA", 3)},
       {}},
      {"a renewal on a monster",
       modMagic_Effect_ManaRenewal,
       &SpellDef::ManaRenewal,
       4,
       kRat,
       {Told("You cast Zap on Rat for 4 MANARENEWAL gain", 11)},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ScriptedRandom draws{0.5};
    Zap().*c.field = c.v;
    // The return value is not checked here; the first test covers it.
    c.effect(kHero, c.target, kZap, 1);
    EXPECT_EQ(Texts(1), c.toHero);
    EXPECT_EQ(Texts(2), c.toTarget);
    // Every row, whether helpful or harmful and on a player or a monster, plays the Zap animation
    // exactly once.
    EXPECT_EQ(Animations_Sent(1), (std::vector<std::int16_t>{kZapAnimation}));
  }
  // Read after the loop, so it sees the state left by the last row, the renewal on the rat.
  EXPECT_EQ(Rat().ManaRenewal, 4);
}

TEST_F(TimedEffectTest, HeroResendsTheSkillListAndTheOthersDoNot) {
  // Set once before both passes; world.Clear() does not reset it.
  Other().Skill[kMagicDefense].Trained = -1;
  for (bool hero : {true, false}) {
    SCOPED_TRACE(hero ? "hero" : "armour");
    // Clears what the previous pass sent, so Skills_Sent(2) reflects only this cast.
    world.Clear();
    Zap().Hero = hero ? 2 : 0;
    Zap().Armor = hero ? 0 : 2;
    (hero ? modMagic_Effect_Hero : modMagic_Effect_Armor)(kHero, kOther, kZap, 1);
    // Only hero resends the target's skill list; armour leaves it unsent.
    EXPECT_EQ(Skills_Sent(2).empty(), !hero);
  }
}

TEST_F(TimedEffectTest, AnAmountTooLargeForItsFieldEndsTheEffect) {
  // 300 does not fit the field, so the store fails inside the effect.
  Zap().Hero = 300;
  // The effect still returns 0, and the failure is reported only through the log.
  EXPECT_EQ(modMagic_Effect_Hero(kHero, kOther, kZap, 1), 0);
  EXPECT_EQ(Other().SkillBonusTime, 0) << "nothing after the failed store";
  EXPECT_TRUE(Texts(1).empty());
  const auto lines = world.LogLines();
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 is a prefix test: the one log line must begin with the effect's error
  // tag.
  EXPECT_EQ(lines[0].rfind("Error_modMagic_Effect_Hero : ", 0), 0u) << lines[0];
}

TEST_F(TimedEffectTest, WithoutATargetPlayerNothingHappens) {
  Zap().Armor = 5;
  // Slot 0 is not a player target, so the effect writes nothing and sends nothing.
  EXPECT_EQ(modMagic_Effect_Armor(kHero, 0, kZap, 1), 0);
  EXPECT_EQ(PlayerAt(0).MagicArmor, 0);
  EXPECT_TRUE(world.sent.empty());
}

}  // namespace
