/*
 * Tests a character's attack values against item definitions built in SetUp. It covers the reach
 * and the item that attacks, the skill, damage and speed an item gives, and bare-handed damage by
 * the unarmed roll. It also covers modPlayer_Attack_New_Roll, poison from weapon or ammunition,
 * and the best melee and missile values. ScriptedRandom supplies each draw.
 */
#include "combat/attack_values.h"

#include <gtest/gtest.h>

#include "combat/combat_test_fixture.h"

namespace {

// Item definition numbers used by SetUp and the cases.
constexpr std::int16_t kSword = 10, kWand = 11, kArrows = 12, kStones = 13, kStick = 14, kBow = 15;
// Skill numbers, assigned in SetUp to the unarmed, sword and bow skill globals.
constexpr std::int16_t kUnarmed = 1, kSwordSkill = 2, kBowSkill = 3;

class AttackValuesTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SkillUnarmedAttack = kUnarmed;
    SkillSword = kSwordSkill;
    SkillBow = kBowSkill;
    ItemDef& sword = Def(kSword, "Sword");
    sword.CombatSkill = kSwordSkill;
    sword.WeaponMinRange = 1;
    sword.WeaponMaxRange = 2;
    sword.DamageLow = 4;
    sword.DamageHigh = 10;
    // Expected as the sword's attack speed; items without a speed give 1.
    sword.AttackSpeed = 2.5f;
    // A wand reaches 2 to 6 only when a monster holds it; a character's wand yields -1 with reach
    // 1 to 1.
    ItemDef& wand = Def(kWand, "Wand", ItemClassWand);
    wand.WeaponMinRange = 2;
    wand.WeaponMaxRange = 6;
    ItemDef& arrows = Def(kArrows, "Arrows", ItemClassAmmo);
    // MissleWeapon lets arrows attack alone with their own reach of 3 to 9; stones lack it and
    // leave the hand bare.
    arrows.MissleWeapon = -1;
    arrows.CombatSkill = kBowSkill;
    arrows.WeaponMinRange = 3;
    arrows.WeaponMaxRange = 9;
    arrows.DamageLow = 2;
    arrows.DamageHigh = 4;
    ItemDef& stones = Def(kStones, "Stones", ItemClassAmmo);
    // Stones carried alone still give the bow skill and 0 damage.
    stones.CombatSkill = kBowSkill;
    Def(kStick, "Stick");  // a weapon without a combat skill
    // Ammo 1 makes the bow shoot the carried ammunition, which is where its poison comes from.
    Def(kBow, "Bow").Ammo = 1;
  }
  // A trained skill worth exactly value (the default spread is 0).
  static void Skill(std::int16_t skill, std::int16_t value) {
    Hero().Skill.at(skill).Trained = -1;
    Hero().Skill.at(skill).Raised = value;
  }
};

TEST_F(AttackValuesTest, RangeAndTheItemThatAttacks) {
  struct {
    const char* what;
    std::int16_t weapon, ammo;
    bool monster;
    std::int16_t result, minimum, maximum;
  } cases[] = {
      {"bare-handed", 0, 0, false, 0, 1, 1},
      {"a sword", kSword, 0, false, kSword, 1, 2},
      {"a character's wand is no weapon", kWand, 0, false, -1, 1, 1},
      {"a monster's wand reaches", kWand, 0, true, kWand, 2, 6},
      {"missile ammunition alone attacks by itself", 0, kArrows, false, kArrows, 3, 9},
      {"other ammunition alone is bare-handed", 0, kStones, false, 0, 1, 1},
      {"the weapon decides over ammunition", kSword, kArrows, false, kSword, 1, 2},
  };
  for (const auto& c : cases) {
    Hero().Weapon = c.weapon != 0 ? Item(c.weapon) : ItemRecord{};
    Hero().Ammo = c.ammo != 0 ? Item(c.ammo) : ItemRecord{};
    Hero().ConnectionIndex = c.monster ? NoConnection : 1;
    // Both limits start at 99, so each case shows that both limits are written.
    std::int16_t minimum = 99, maximum = 99;
    EXPECT_EQ(modPlayer_Attack_Range(kHero, minimum, maximum), c.result) << c.what;
    EXPECT_EQ(minimum, c.minimum) << c.what;
    EXPECT_EQ(maximum, c.maximum) << c.what;
  }
}

TEST_F(AttackValuesTest, SkillDamageAndSpeedByTheItem) {
  struct {
    const char* what;
    std::int16_t weapon, ammo, magic;
    double draw;
    std::int16_t skill, damage;
    float speed;
  } cases[] = {
      {"sword, lowest", kSword, 0, 0, 0.0, kSwordSkill, 4, 2.5f},
      {"sword, highest", kSword, 0, 0, 0.99, kSwordSkill, 10, 2.5f},
      {"magic raises the top and half the bottom", kSword, 0, 4, 0.0, kSwordSkill, 6, 2.5f},
      {"magic at the top", kSword, 0, 4, 0.99, kSwordSkill, 14, 2.5f},
      {"arrows alone: their skill and damage, speed 1", 0, kArrows, 0, 0.99, kBowSkill, 4, 1.0f},
      {"stones alone decide the skill and damage", 0, kStones, 0, 0.0, kBowSkill, 0, 1.0f},
      {"no combat skill hits for 1", kStick, 0, 0, 0.2, kUnarmed, 1, 1.0f},
      {"no combat skill hits for 2", kStick, 0, 0, 0.7, kUnarmed, 2, 1.0f},
  };
  // Sword damage spans 4 to 10 by the draw; magic 4 raises the top to 14 and the bottom by half of
  // it to 6.
  for (const auto& c : cases) {
    Hero().Weapon = c.weapon != 0 ? Item(c.weapon) : ItemRecord{};
    Hero().Weapon.MagicWeaponDamage = c.magic;
    Hero().Ammo = c.ammo != 0 ? Item(c.ammo) : ItemRecord{};
    // Items without a combat skill fall back to the unarmed skill and, at draws 0.2 and 0.7, hit
    // for 1 and 2.
    ScriptedRandom random{c.draw};
    EXPECT_EQ(modPlayer_Attack_Skill(kHero), c.skill) << c.what;
    EXPECT_EQ(modPlayer_Attack_Damage(kHero), c.damage) << c.what;
    EXPECT_EQ(modPlayer_Attack_Speed(kHero), c.speed) << c.what;
  }
}

TEST_F(AttackValuesTest, BareHandedDamageFollowsTheUnarmedRoll) {
  struct {
    std::int16_t roll;
    double draw;
    std::int16_t damage;
  } cases[] = {
      {390, 0.0, 10}, {390, 0.99, 20}, {1000, 0.99, 20},  // e held at 20
      {29, 0.0, 0},   {29, 0.99, 1},                      // e held at 1, f = nearest(0.5) = 0
      {100, 0.0, 2},  {100, 0.99, 5},                     // e 5, f nearest(2.5) = 2
  };
  for (const auto& c : cases) {
    Skill(kUnarmed, c.roll);
    ScriptedRandom random{0.0, c.draw};  // the skill roll's draw, then the damage's
    EXPECT_EQ(modPlayer_Attack_Damage(kHero), c.damage) << "roll " << c.roll << " draw " << c.draw;
  }
}

TEST_F(AttackValuesTest, NewCombatRoll) {
  struct {
    std::int16_t attack, defence;
    double draw;
    std::int16_t attackAfter, defenceAfter;
  } cases[] = {
      {0, 0, 0.99, 0, 100},    // roll 0 is never above 0
      {-5, 10, 0.99, 0, 100},  // (0, 15): roll 15 is not above 15
      {10, -5, 0.5, 8, 0},     // (15, 0): roll nearest(7.5) = 8 hits by 8
      {10, -5, 0.0, 0, 100},   // ... unless the roll is 0
      {30, 10, 0.5, 10, 0},    // roll 20, margin 10
      {30, 10, 0.2, 0, 100},   // roll 8
  };
  for (const auto& c : cases) {
    // Each case starts from its own copies, since both values are written back.
    std::int16_t attack = c.attack, defence = c.defence;
    ScriptedRandom random{c.draw};
    // Afterwards, a hit leaves attack holding the winning margin with defence 0, and a miss leaves
    // attack 0 with defence 100.
    modPlayer_Attack_New_Roll(attack, defence);
    EXPECT_EQ(attack, c.attackAfter) << c.attack << " vs " << c.defence << " draw " << c.draw;
    EXPECT_EQ(defence, c.defenceAfter) << c.attack << " vs " << c.defence << " draw " << c.draw;
  }

  // 30000 plus 30000 is 60000, beyond the 32767 top of std::int16_t.
  std::int16_t attack = 30000, defence = 30000;
  modPlayer_Attack_New_Roll(attack, defence);
  EXPECT_EQ(attack, 30000) << "an overflowing sum stops where it was";
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modPlayer_Attack_New_Roll : Overflow"});
}

TEST_F(AttackValuesTest, PoisonComesFromTheWeaponOrTheAmmunitionItShoots) {
  // Redefined without poison, so the sword passes nothing on.
  Def(kSword, "Sword").PoisonDamage = 0;
  ItemDef& arrows = Def(kArrows, "Arrows", ItemClassAmmo);
  arrows.PoisonDamage = 10;
  arrows.PoisonRate = 4;
  ItemDef& dagger = Def(20, "Venom dagger");
  dagger.PoisonDamage = 6;
  dagger.PoisonRate = 2;
  struct {
    const char* what;
    std::int16_t weapon, ammo;
    std::int16_t amount, rate;
  } cases[] = {
      {"a poisoned weapon", 20, kArrows, 6, 2},
      {"a bow shoots poisoned arrows", kBow, kArrows, 10, 4},
      {"a sword ignores the arrows beside it", kSword, kArrows, 0, 0},
      {"arrows thrown alone", 0, kArrows, 10, 4},
      {"nothing poisoned", kBow, kStones, 0, 0},
  };
  for (const auto& c : cases) {
    Hero().Weapon = c.weapon != 0 ? Item(c.weapon) : ItemRecord{};
    Hero().Ammo = c.ammo != 0 ? Item(c.ammo) : ItemRecord{};
    // Draws of 0.99 give the full poison amount and rate.
    ScriptedRandom random{0.99, 0.99};
    std::int16_t amount = -1, rate = -1;
    // The function returns 0 in each case; the amounts come through the references.
    EXPECT_EQ(modPlayer_Poison_Damage(kHero, amount, rate), 0) << c.what;
    EXPECT_EQ(amount, c.amount) << c.what;
    EXPECT_EQ(rate, c.rate) << c.what;
  }
  Hero().Weapon = ItemRecord{};
  Hero().Ammo = Item(kArrows);
  // At draw 0 the arrows give half: 10 becomes 5 and 4 becomes 2.
  ScriptedRandom low{0.0, 0.0};
  std::int16_t amount = 0, rate = 0;
  modPlayer_Poison_Damage(kHero, amount, rate);
  EXPECT_EQ(amount, 5) << "half the poison at the lowest draw";
  EXPECT_EQ(rate, 2);
}

TEST_F(AttackValuesTest, AttackValuesTakeTheBestSkillOfTheirKind) {
  // Skill 7 counts as melee and skill 8 as missile by purpose alone.
  SkillDefs.at(7).Purpose = 1;  // a melee skill of the world's own
  SkillDefs.at(8).Purpose = 2;
  // With the sword skill at 40, skill 7 at 55 and the bow skill at 30, the best melee value is 55
  // and the best missile value 30.
  Skill(kSwordSkill, 40);
  Skill(7, 55);
  Skill(kBowSkill, 30);
  ScriptedRandom random{0.0};
  EXPECT_EQ(modPlayer_Melee_Attack_Value(kHero), 55);
  EXPECT_EQ(modPlayer_Missle_Attack_Value(kHero), 30);
  // Untraining skill 7 removes it from the purpose scan, leaving the named sword skill.
  Hero().Skill.at(7).Trained = 0;
  EXPECT_EQ(modPlayer_Melee_Attack_Value(kHero), 40) << "an untrained skill of the purpose does not count";
  Hero().Skill.at(kSwordSkill).Trained = 0;
  EXPECT_EQ(modPlayer_Melee_Attack_Value(kHero), 10) << "the named skills count untrained (10)";
}

}  // namespace
