/*
 * Each test casts the spell Zap from Hero through the three pool effects at Other (a connected
 * player), Rat (a monster) or Hero itself. ScriptedRandom fixes the roll, and the test then checks
 * the pools, the experience returned, the texts each connection got, queued events and log lines.
 * Table-driven tests call SetUp() again for every row, so each row starts from the fixture's fresh
 * world instead of the previous row's leftovers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/time/events.h"
#include "magic/effect_test_fixture.h"
#include "magic/spell_effects.h"

using namespace view_test;

namespace {

constexpr std::uint8_t kStatsId = 27;

class PoolEffectTest : public EffectTest {
 protected:
  // Copies the target because modMagic_Effect_Life may rewrite it; the caller's value stays as
  // passed.
  std::int32_t Life(std::int16_t target, float power = 1) {
    std::int16_t t = target;
    return modMagic_Effect_Life(kHero, t, kZap, power);
  }
};

// Rows give base, variance, starting life, draw, the life healed and the experience. The same 7
// earns 70 on Other but 35 on Hero. Base 2 with variance 5 at draw 0 rolls below 1 and is raised
// to heal 1.
TEST_F(PoolEffectTest, HealingIsCappedAtMaxLifeAndEarnsByTheAmountHealed) {
  struct {
    const char* what;
    std::int16_t target, base, variance, life;
    double draw;
    std::int16_t healed;
    std::int32_t experience;
    std::vector<Said> toHero, toOther;
  } cases[] = {
      {"7 on another",
       kOther,
       7,
       0,
       1,
       0.5,
       7,
       70,
       {Told("You cast Zap on Other for 7 LIFE healing", 11)},
       {Told("Hero cast Zap on you for 7 LIFE healing", 11)}},
      {"7 on oneself", kHero, 7, 0, 1, 0.5, 7, 35, {Told("You cast Zap on yourself for 7 life", 11)}, {}},
      {"capped at the wound",
       kOther,
       7,
       0,
       7,
       0.5,
       3,
       30,
       {Told("You cast Zap on Other for 3 LIFE healing", 11)},
       {Told("Hero cast Zap on you for 3 LIFE healing", 11)}},
      {"full life", kHero, 7, 0, 10, 0.5, 0, 0, {Told("You cast Zap on yourself for 0 life", 11)}, {}},
      {"a roll below 1 heals 1", kHero, 2, 5, 5, 0.0, 1, 5, {Told("You cast Zap on yourself for 1 life", 11)}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Zap().Life = c.base;
    Zap().Variance = c.variance;
    PlayerAt(c.target).Life = c.life;
    ScriptedRandom draws{c.draw};
    EXPECT_EQ(Life(c.target), c.experience);
    // The full-life row heals 0, so life stays at 10.
    EXPECT_EQ(PlayerAt(c.target).Life, c.life + c.healed);
    EXPECT_EQ(Texts(1), c.toHero);
    EXPECT_EQ(Texts(2), c.toOther);
    // Stats go to the target once, even when nothing was healed.
    EXPECT_EQ(Count_Of(kStatsId, PlayerAt(c.target).ConnectionIndex), 1) << "the target's stats";
  }
}

// At draw 0.5 the -25 base rolls 25. With aim 0 the chest is struck, and damage type 1 is named
// CUT. No armour leaves 25, so life goes 100 to 75 and earns 25/100 of 600, which is 150. The
// target's scream is queued 0.2 after now.
TEST_F(PoolEffectTest, ABlowTellsBothSidesQueuesAScreamAndEarnsByTheShareOfLife) {
  ScriptedRandom draws{0.5};
  Zap().Life = -25;
  Zap().DamageType = 1;
  Other().Life = Other().MaxLife = 100;
  Other().KillExp = 600;
  Hero().SoccerMode = 0;
  const double now = GetTime();
  EXPECT_EQ(Life(kOther), 150);
  EXPECT_EQ(Other().Life, 75);
  EXPECT_EQ(Texts(1), (std::vector<Said>{Told("You cast Zap on Other's chest for 25 CUT damage", 8)}));
  EXPECT_EQ(Texts(2), (std::vector<Said>{Told("Hero cast Zap on your chest for 25 CUT damage", 3)}));
  EXPECT_EQ(Animations_Sent(2), (std::vector<std::int16_t>{4}));
  const auto events = Queued();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].EventType, Death_Scream);
  EXPECT_DOUBLE_EQ(events[0].DueTime, now + 0.2);
  EXPECT_EQ(events[0].Data1, 2);
  EXPECT_EQ(events[0].Data2, kOther);
}

// Aims 2, 1 and 0 name head, legs and chest. Damage type 0 names the body whatever the aim, and
// aim 7 names no place. Every row strikes 5.
TEST_F(PoolEffectTest, TheAimAndTheDamageTypeNameThePlaceStruck) {
  struct {
    std::int16_t aim, damageType;
    const char* words;
  } cases[] = {
      {2, 2, "head for 5 BASH"},  {1, 2, "legs for 5 BASH"}, {0, 2, "chest for 5 BASH"},
      {2, 0, "body for 5 MAGIC"}, {7, 4, " for 5 FIRE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    SetUp();
    ScriptedRandom draws{0.5};
    Zap().Life = -5;
    Zap().DamageType = c.damageType;
    Hero().SoccerMode = c.aim;
    Other().Life = 50;
    Life(kOther);
    EXPECT_EQ(Texts(1), (std::vector<Said>{Told(std::string("You cast Zap on Other's ") + c.words + " damage", 8)}));
    EXPECT_EQ(Other().Life, 45);
  }
}

// The high draw keeps base -1 from rolling negative, so the blow is 1. Base -50 is capped at the 3
// life left.
TEST_F(PoolEffectTest, ABlowIsAtLeastOneAndNeverMoreThanTheLifeLeft) {
  struct {
    const char* what;
    std::int16_t base, variance, life;
    std::int16_t taken;
  } cases[] = {
      {"a roll at 0 or above strikes 1", -1, 5, 10, 1},
      {"3 life hit for 50", -50, 0, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ScriptedRandom draws{0.99};
    Zap().Life = c.base;
    Zap().Variance = c.variance;
    Rat().Life = c.life;
    Life(kRat);
    EXPECT_EQ(Rat().Life, c.life - c.taken);
  }
}

// Experience is 3 damage of 30 max life times 100, which is 10. The death is counted once, and
// "You are dead." is not sent on top of the kill text.
TEST_F(PoolEffectTest, KillingACharacterTellsTheWorldAndQueuesTheResurrection) {
  ScriptedRandom draws{0.5};
  Zap().Life = -50;
  Other().Life = 3;
  Other().MaxLife = 30;
  Other().KillExp = 100;
  EXPECT_EQ(Life(kOther), 10) << "3 of 30 of 100";
  EXPECT_EQ(Other().Life, 0);
  const std::vector<Said> toOther = Texts(2);
  EXPECT_NE(std::find(toOther.begin(), toOther.end(),
                      Told("You are killed by Hero. (To resurrect, EXIT world then re-ENTER)", 3)),
            toOther.end());
  EXPECT_EQ(std::find(toOther.begin(), toOther.end(), Told("You are dead.", 3)), toOther.end());
  const std::vector<Said> toHero = Texts(1);
  EXPECT_NE(std::find(toHero.begin(), toHero.end(), Told("Hero killed Other.", 6)), toHero.end());
  EXPECT_EQ(Hero().PlayerKills, 1);
  EXPECT_EQ(Hero().Kills, 0);
  EXPECT_EQ(Other().PKDeaths, 1);
  EXPECT_EQ(Other().Deaths, 1) << "counted once, by the death itself";
  const auto events = Queued();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].EventType, Resurrect);
  EXPECT_DOUBLE_EQ(events[0].DueTime, 0.1);
  EXPECT_EQ(events[0].Data2, kOther);
}

// The rat has no connection, so only the caster is told. The default damage type 0 strikes the
// body, and the 50 blow is cut to the rat's 10 life.
TEST_F(PoolEffectTest, KillingAMonsterCountsAKillAndTellsOnlyTheCaster) {
  ScriptedRandom draws{0.5};
  Zap().Life = -50;
  Life(kRat);
  EXPECT_EQ(Rat().Life, 0);
  EXPECT_EQ(Texts(1),
            (std::vector<Said>{Told("You cast Zap on Rat's body for 10 MAGIC damage", 8), Told("You killed Rat.", 6)}));
  EXPECT_EQ(Hero().Kills, 1);
  EXPECT_EQ(Hero().PlayerKills, 0);
  EXPECT_EQ(Rat().PKDeaths, 1);
  const auto events = Queued();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].EventType, Resurrect);
  EXPECT_EQ(events[0].Data1, NoConnection);
}

// With no target the strike hits Hero and writes Hero back into cast.target, so the mana harm that
// follows also lands on Hero: 10 mana becomes 7.
TEST_F(PoolEffectTest, AStrikeWithoutATargetHitsTheCasterAndTheRestOfTheCastFollows) {
  ScriptedRandom draws{0.5};
  Zap().Life = -4;
  Zap().Mana = -3;
  Hero().Life = Hero().MaxLife = 10;
  CastValues cast;
  cast.caster = kHero;
  cast.spell = kZap;
  cast.wandPower = 1;
  modMagic_Run_Effects(cast);
  EXPECT_EQ(cast.target, kHero);
  EXPECT_EQ(Hero().Life, 6);
  EXPECT_EQ(Hero().Mana, 7);
  EXPECT_TRUE(Texts(2).empty());
}

// A MaxLife of 0 earns nothing and logs no error, yet life still drops 10 to 8 and one event is
// queued.
TEST_F(PoolEffectTest, ATargetWithoutMaxLifeEarnsNothingButIsStillPractisedAndQueued) {
  ScriptedRandom draws{0.5};
  Zap().Life = -2;
  Rat().MaxLife = 0;
  Rat().KillExp = 500;
  EXPECT_EQ(Life(kRat), 0);
  EXPECT_EQ(Rat().Life, 8);
  EXPECT_EQ(Queued().size(), 1u);
  for (const std::string& line : world.LogLines()) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
}

TEST_F(PoolEffectTest, StaminaHarmPastZeroSpillsIntoLife) {
  ScriptedRandom draws{0.5};
  Zap().Stamina = -30;
  Other().Stamina = 10;
  Other().Life = Other().MaxLife = 50;
  // All 30 harm earns 300, not just the 20 that spilled into life. The spill text reaches Other
  // before the damage line.
  EXPECT_EQ(modMagic_Effect_Stamina(kHero, kOther, kZap, 1), 300);
  EXPECT_EQ(Other().Stamina, 0);
  EXPECT_EQ(Other().Life, 30);
  EXPECT_EQ(Texts(2), (std::vector<Said>{Told("You sustain some LIFE damage!", 3),
                                         Told("Hero cast Zap on you for 30 STAMINA damage", 3)}));
  EXPECT_EQ(Texts(1), (std::vector<Said>{Told("You cast Zap on Other for 30 STAMINA damage", 8)}));
}

// Mana harm on Other earns 100, but on Hero only 50. Stamina base 2 with variance 5 at draw 0
// rolls -3 through the gain branch, so stamina 8 becomes 5 and earns 0.
TEST_F(PoolEffectTest, GainsAreCappedAndManaHarmStopsAtWhatIsThere) {
  struct {
    const char* what;
    bool stamina;
    std::int16_t target, base, variance, before;
    double draw;
    std::int16_t after;
    std::int32_t experience;
    Said toHero;
  } cases[] = {
      {"mana harm on another", false, kOther, -30, 0, 10, 0.5, 0, 100,
       Told("You cast Zap on Other for 10 MANA damage", 8)},
      {"mana harm on oneself", false, kHero, -30, 0, 10, 0.5, 0, 50,
       Told("You cast Zap on yourself for 10 MANA damage", 3)},
      {"mana gain capped", false, kHero, 8, 0, 5, 0.5, 10, 25, Told("You cast Zap on yourself for 5 MANA gain", 11)},
      {"a negative stamina gain", true, kHero, 2, 5, 8, 0.0, 5, 0,
       Told("You cast Zap on yourself for -3 STAMINA gain", 11)},
      {"stamina gain on the rat", true, kRat, 4, 0, 2, 0.5, 6, 40, Told("You cast Zap on Rat for 4 STAMINA gain", 11)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ScriptedRandom draws{c.draw};
    PlayerRecord& t = PlayerAt(c.target);
    std::int16_t& pool = c.stamina ? t.Stamina : t.Mana;
    (c.stamina ? Zap().Stamina : Zap().Mana) = c.base;
    Zap().Variance = c.variance;
    pool = c.before;
    const std::int32_t earned =
        c.stamina ? modMagic_Effect_Stamina(kHero, c.target, kZap, 1) : modMagic_Effect_Mana(kHero, c.target, kZap, 1);
    EXPECT_EQ(earned, c.experience);
    EXPECT_EQ(pool, c.after);
    EXPECT_EQ(Texts(1), std::vector<Said>{c.toHero});
  }
}

// A positive Life with target 0 takes the heal path, which returns at once. The target stays 0 and
// nothing is sent.
TEST_F(PoolEffectTest, WithoutATargetPlayerOnlyTheStrikeActs) {
  Zap().Life = 5;
  Zap().Stamina = -5;
  Zap().Mana = -5;
  std::int16_t none = 0;
  EXPECT_EQ(modMagic_Effect_Life(kHero, none, kZap, 1), 0);
  EXPECT_EQ(modMagic_Effect_Stamina(kHero, 0, kZap, 1), 0);
  EXPECT_EQ(modMagic_Effect_Mana(kHero, 0, kZap, 1), 0);
  EXPECT_EQ(none, 0);
  EXPECT_TRUE(world.sent.empty());
}

// A 30000 base with variance 20000 at draw 0.99 rolls past 16 bits. Guard then logs one line with
// the effect's name and returns 0, and Other's mana stays at 10.
TEST_F(PoolEffectTest, AnAmountPast16BitsEndsTheEffectWithItsLine) {
  Zap().Mana = 30000;
  Zap().Variance = 20000;
  ScriptedRandom draws{0.99};
  EXPECT_EQ(modMagic_Effect_Mana(kHero, kOther, kZap, 1), 0);
  EXPECT_EQ(Other().Mana, 10);
  const auto lines = world.LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Error_modMagic_Effect_Mana : ", 0), 0u) << lines[0];
}

}  // namespace
