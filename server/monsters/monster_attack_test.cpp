/*
 * Runs modMonster_Attack for monster 1, standing in slot 100 at (20, 20), against a hero in slot 1
 * at x 23. Scripted rolls make each case pick a spell line, a distance or a draw, and the
 * animations sent to the hero show which spell went off. Casting is set up to succeed, so a
 * missing animation means the code chose not to cast.
 */
#include "monsters/monster_attack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "monsters/monster_turn_test_fixture.h"
#include "players/skills/skill_defs.h"
#include "protocol/messages/effect_messages.h"

namespace {

constexpr std::int16_t kSelf = 100, kHero = 1;
constexpr std::int16_t kSword = 50, kBow = 51, kSpear = 52;
constexpr std::int16_t kBlackMagic = 18;
// What the hero is shown where a spell goes off: its animation.
constexpr std::int16_t kHarm = 1, kHeal = 5, kBlackHole = 8, kLightning = 9, kIce = 10, kNova = 11, kHeroSpell = 13;

class MonsterAttackTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    // The hero at x 23 is three cells off: beyond the sword's reach of 1, but within the bow's 6
    // and the spear's 5.
    Add(1, kSelf, 20, 20);
    world.Character(1, kHero, 23, 20, 0, "Hero");
    ItemDef& sword = world.Definition(kSword);
    sword.Class = ItemClassWeapon;
    sword.WeaponMinRange = 1;
    sword.WeaponMaxRange = 1;
    ItemDef& bow = world.Definition(kBow);
    bow.Class = ItemClassWeapon;
    bow.WeaponMaxRange = 6;
    ItemDef& spear = world.Definition(kSpear);
    spear.Class = ItemClassAmmo;
    spear.MissleWeapon = -1;
    spear.WeaponMaxRange = 5;
    Def().Weapon = kSword;
    S().Weapon.ItemID = kSword;
    // The spells go off for real: a caster whose every roll beats the hero's
    // defence, mana for all of them, and a hero who outlives every blow.
    Settings.TRIBUNALRULES = 0;
    Settings.CONQUEST = 0;
    Settings.SKILLROLLALPHA = 0;
    Settings.SkillRollSpread = 0;
    SkillBlackMagic = kBlackMagic;
    modEvent_Init();
    Animations.assign(20, AnimationRecord{});
    for (AnimationRecord& a : Animations) a.InUse = -1;
    Def().MagicPower = 1;
    S().Skill.at(kBlackMagic).Trained = -1;
    S().Skill.at(kBlackMagic).Raised = 200;
    S().Vitae = 1;
    S().NextLevel = 2000000000;  // a tame earns by its spells, short of a level
    S().Mana = S().MaxMana = 200;
    PlayerAt(kHero).InWorld = -1;
    PlayerAt(kHero).Life = PlayerAt(kHero).MaxLife = 1000;
    world.Clear();
  }
  void TearDown() override {
    Animations.clear();
    modPlayer_Reset_Skills();
    MonsterTurnTest::TearDown();
  }
  static PlayerRecord& S() { return PlayerAt(kSelf); }
  static void Hero_At(int x) {
    Presence_Map.at(PlayerAt(kHero).Xpos, 20, 0) = 0;
    PlayerAt(kHero).Xpos = static_cast<std::int16_t>(x);
    // The old cell is cleared first so that only one mark of the hero, its slot plus one, stays on
    // the map.
    Presence_Map.at(x, 20, 0) = kHero + 1;
  }
  // Spell lines in the order a section lists them.
  static void Spells(std::initializer_list<std::pair<SpellRoll MonsterDef::*, std::int16_t>> lines) {
    std::int16_t total = 0;
    // total carries over between lines, so each share starts where the one before it ended.
    for (const auto& [line, chance] : lines) modMonster_Add_Spell(Def(), Def().*line, chance, total);
  }
  std::int16_t Attack_With_Roll(int roll) {
    S().LastCastTime = 0;  // no cast delay left from the case before
    // modMonster_Attack multiplies the draw by 100, so roll / 100 turns back into the same roll:
    // 0.29 gives 29.
    ScriptedRandom draws{roll / 100.0};
    return modMonster_Attack(1, kHero);
  }
  // The animations the hero was shown since the last look.
  std::vector<std::int16_t> Seen() {
    std::vector<std::int16_t> out;
    for (const auto& bytes : world.SentTo(1)) {
      // Only packets with the animation message's size and leading byte are read; everything else
      // sent to the hero is skipped.
      if (bytes.size() != clsPktAnimation2{}.GetData().size() || bytes[0] != 70) continue;
      clsPktAnimation2 m;
      m.SetData(bytes);
      out.push_back(m.AnimationID());
    }
    world.Clear();
    return out;
  }
};

struct SpellCase {
  int roll;
  std::int16_t result;
  std::vector<std::int16_t> seen;
};

TEST_F(MonsterAttackTest, AHealLineAloneLeavesRoll0ToTheMissingHarmLine) {
  Spells({{&MonsterDef::CastHeal, 30}});
  S().Life = 5;
  const SpellCase cases[] = {
      {0, -1, {kHarm}},
      {1, -1, {kHeal}},
      {29, -1, {kHeal}},
      {30, -1, {}},  // heal chosen, above its chance: still the turn's action
      {31, 0, {}},   // weapons: the hero is out of the sword's reach
  };
  for (const SpellCase& c : cases) {
    S().Life = 5;
    EXPECT_EQ(Attack_With_Roll(c.roll), c.result) << c.roll;
    EXPECT_EQ(Seen(), c.seen) << c.roll;
  }
  // Roll 0 cast a harm at 15 mana, rolls 1 and 29 healed at 15 each, and roll 30 chose the heal
  // but cast nothing.
  EXPECT_EQ(S().Mana, 200 - 15 - 2 * 15) << "a harm and two heals paid";
  S().Life = S().MaxLife;
  EXPECT_EQ(Attack_With_Roll(1), -1);
  EXPECT_TRUE(Seen().empty()) << "an unhurt monster does not heal";
}

TEST_F(MonsterAttackTest, TouchingSharesGoToTheEarlierLine) {
  Spells({{&MonsterDef::CastHarm, 20}, {&MonsterDef::CastNova, 20}});
  // Roll 20 falls in both shares and Harm, checked first, takes it; roll 41 is past both and falls
  // to the weapons, which cannot reach.
  const SpellCase cases[] = {
      {20, -1, {kHarm}},
      {21, -1, {kNova}},
      {40, -1, {kNova}},
      {41, 0, {}},
  };
  for (const SpellCase& c : cases) {
    EXPECT_EQ(Attack_With_Roll(c.roll), c.result) << c.roll;
    EXPECT_EQ(Seen(), c.seen) << c.roll;
  }
}

TEST_F(MonsterAttackTest, EachSpellLineSendsItsCommandText) {
  struct Case {
    SpellRoll MonsterDef::*line;
    std::int32_t tameOwner;
    std::vector<std::int16_t> seen;
  };
  const Case cases[] = {
      {&MonsterDef::CastBlackHole, 0, {kBlackHole}},
      {&MonsterDef::CastLightning, 0, {kLightning}},
      {&MonsterDef::CastIce, 0, {kIce}},
      {&MonsterDef::CastHero, 0, {}},  // HERO on itself: refused to a monster nobody tamed
      {&MonsterDef::CastHero, 7, {kHeroSpell}},
  };
  for (const Case& c : cases) {
    Def() = MonsterDef{};
    Def().Active = -1;
    Def().MagicPower = 1;
    S().TameOwnerIndex = c.tameOwner;
    Spells({{c.line, 50}});
    EXPECT_EQ(Attack_With_Roll(10), -1);
    EXPECT_EQ(Seen(), c.seen);
  }
}

TEST_F(MonsterAttackTest, AnOffensiveSpellOutOfReachEndsTheTurnWithoutWeapons) {
  Spells({{&MonsterDef::CastHarm, 100}});
  Def().RangeWeapon = kBow;
  // At x 28 the hero is eight cells off, beyond the spell, so Cast_Offensive ends the turn with 0
  // before the weapon code could swap in the bow.
  Hero_At(28);
  ScriptedRandom draws{0.5, 0};
  EXPECT_EQ(modMonster_Attack(1, kHero), 0);
  // The spell's choice and the attack permission's two; none for a weapon.
  EXPECT_EQ(draws.Used(), 3u);
  EXPECT_EQ(S().Mana, 200) << "nothing cast";
  EXPECT_EQ(S().Weapon.ItemID, kSword);
}

TEST_F(MonsterAttackTest, WithoutRangedWeaponATargetOutOfReachIsLeftAlone) {
  EXPECT_EQ(modMonster_Attack(1, kHero), 0);
  // Without a ranged weapon, the out-of-reach branch returns before any draw is taken.
  EXPECT_EQ(random.Used(), 0u);
  Hero_At(21);
  // At x 21 the hero is one cell off, within the sword's reach.
  EXPECT_EQ(modMonster_Attack(1, kHero), -1);
}

TEST_F(MonsterAttackTest, BeyondMeleeReachItShootsHalfTheTime) {
  struct Case {
    const char* what;
    std::int16_t ranged;
    double draw;
    int heroX;
    std::int16_t result, weapon, ammo;
    std::int32_t ammoQty;
  };
  const Case cases[] = {
      {"holds back above 0.5", kBow, 0.5000001, 24, 0, kSword, 0, 0},
      {"shoots at 0.5", kBow, 0.5, 24, -1, kBow, 0, 0},
      {"beyond the bow's reach", kBow, 0.1, 27, 0, kBow, 0, 0},
      {"throws a full stack", kSpear, 0.1, 24, -1, 0, kSpear, 100},
  };
  // At x 24 the hero is four cells off, beyond the sword; at x 27, seven cells off, it is also
  // beyond the bow's 6, so the bow is taken up and then not used.
  for (const Case& c : cases) {
    Def().RangeWeapon = c.ranged;
    S().Weapon.ItemID = kBow;  // left from an earlier shot: the sword comes back first
    S().Ammo.ItemID = 0;
    S().Ammo.Quantity = 0;
    // Cleared so that an attack delay left from the case before does not stop the strike.
    S().LastAttackTime = 0;
    Hero_At(c.heroX);
    ScriptedRandom draws{c.draw};
    EXPECT_EQ(modMonster_Attack(1, kHero), c.result) << c.what;
    EXPECT_EQ(S().Weapon.ItemID, c.weapon) << c.what;
    EXPECT_EQ(S().Ammo.ItemID, c.ammo) << c.what;
    EXPECT_EQ(S().Ammo.Quantity, c.ammoQty) << c.what;
  }
}

TEST_F(MonsterAttackTest, NoStrikeOutOfSight) {
  Def().RangeWeapon = kBow;
  // The wall at x 22 stands between monster and hero; the bow is already in hand when the closed
  // sight line ends the turn with 0.
  Wall(22, 20);
  ScriptedRandom draws{0.1};
  EXPECT_EQ(modMonster_Attack(1, kHero), 0);
  EXPECT_EQ(S().Weapon.ItemID, kBow);
}

}  // namespace
