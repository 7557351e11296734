/*
 * Tests the fast projectile attack against a fixture that places the hero and target at x 49 plus
 * their slot, with a gun of skill 200 against evasion 100 and fixed damage of 10. Scripted draws
 * fix each roll, and the super administrator line "chance : roll" exposes every computed chance.
 * The cases cover the hit-chance formulas under both rules, misses, knock-out darts, exploding
 * shells on a hit and a miss, an overflowing shot and cover.
 */
#include "combat/fast_projectile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/misc/animation.h"
#include "core/time/events.h"
#include "guilds/land_parcels.h"
#include "monsters/monster_record.h"
#include "world/world_maps.h"

using view_test::Said;
using view_test::Told;

namespace {

// kTarget is both the slot and, through Character, the connection whose texts Texts(2) reads.
constexpr std::int16_t kTarget = 2;
constexpr std::int16_t kGunSkill = 1, kEvasion = 2;
constexpr std::int16_t kBystander = 3;
constexpr std::int16_t kGun = 10, kSleepDarts = 11, kSandbags = 12, kShells = 13;

class FastProjectileTest : public CombatTest {
 protected:
  // SetUp is called again at the start of each looped case, resetting monsters, events, land and
  // presence maps and the four item definitions.
  void SetUp() override {
    CombatTest::SetUp();
    modMonster_Init_Monsters();
    modEvent_Init();
    SkillEvasion = kEvasion;
    for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel = LandParcel{};
    for (std::int16_t& cell : Presence_Map.Cells()) cell = 0;
    for (std::int16_t id : {kGun, kSleepDarts, kSandbags, kShells}) world.Definition(id) = ItemDef{};
    for (std::int16_t slot : {kHero, kTarget}) {
      PlayerAt(slot) = BlankPlayer;
      // Each slot stands at x 49 plus its slot number on row 50, level 0.
      PlayerRecord& p = world.Character(slot, slot, 49 + slot, 50, 0, slot == kHero ? "Hero" : "Target");
      p.InWorld = -1;
      p.Level = 10;
      p.PK = -1;
      p.Approved = -1;
      p.Life = p.MaxLife = 100;
      p.Stamina = p.MaxStamina = 50;
      p.KillExp = 500;
    }
    // Ten seconds on, no LastMoveTime falls inside the two-second window, so neither side loses 20
    // for moving.
    clock.Advance(10);  // nobody moved in the last two seconds
    Animations.assign(10, AnimationRecord{});
    Hero().FastProjectile = -1;
    Hero().SuperAdmin = -1;  // shows the hit chance and the roll
    ItemDef& gun = Def(kGun, "Gun");
    gun.FastProjectile = -1;
    gun.CombatSkill = kGunSkill;
    gun.WeaponMinRange = 1;
    gun.WeaponMaxRange = 10;
    // Equal low and high damage make every plain hit exactly 10. AttackSpeed 2.0 is why
    // LastAttackTime ends at now + 2.
    gun.DamageLow = gun.DamageHigh = 10;
    gun.WeaponDamageType = 3;
    gun.AttackSpeed = 2.0f;
    Hero().Weapon = Item(kGun);
    Skill(kHero, kGunSkill, 200);
    Skill(kTarget, kEvasion, 100);
    world.Clear();
  }
  static PlayerRecord& T() { return PlayerAt(kTarget); }
  // Moves the slot, its mark on the map with it.
  static void Place(std::int16_t slot, std::int16_t x, std::int16_t y) {
    PlayerRecord& p = PlayerAt(slot);
    Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) = 0;
    p.Xpos = x;
    p.Ypos = y;
    Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) = static_cast<std::int16_t>(slot + 1);
  }
  // Someone to stand where a shell may land, with life enough to show the blast.
  PlayerRecord& Bystander(std::int16_t x, std::int16_t y) {
    PlayerAt(kBystander) = BlankPlayer;
    PlayerRecord& p = world.Character(kBystander, kBystander, x, y, 0, "Bystander");
    p.InWorld = -1;
    p.PK = -1;
    p.Life = p.MaxLife = 500;
    return p;
  }
  static void Skill(std::int16_t slot, std::int16_t skill, std::int16_t value) {
    PlayerAt(slot).Skill.at(skill).Trained = -1;
    PlayerAt(slot).Skill.at(skill).Raised = value;
  }
  // The attack must never change the caller's target.
  static std::int16_t Shoot() {
    std::int16_t target = kTarget;
    const std::int16_t result = modPlayer_Fast_Projectile_Attack(kHero, target);
    EXPECT_EQ(target, kTarget);
    return result;
  }
};

// The super administrator's line shows each chance; a roll of 0 (draw 0) hits.
TEST_F(FastProjectileTest, TheHitChanceByPostureRuleAndClamp) {
  struct {
    const char* what;
    bool rule100;
    std::int16_t profile, skill;
    const char* shown;
  } cases[] = {
      {"standing: 200/10 + 40 - 100/10 - 5", false, 0, 200, "45 : 0"},
      {"lying: 200/10 + 10 - 100/10 - 5", false, 3, 200, "15 : 0"},
      {"far above 99", false, 0, 2000, "99 : 0"},
      {"the 100 rule, standing: 50 - 5", true, 0, 50, "45 : 0"},
      {"the 100 rule, lying: 50 - 30 - 5", true, 3, 50, "15 : 0"},
      {"below 1", true, 3, 0, "1 : 0"},
  };
  for (const auto& c : cases) {
    // A draw of 0 makes the roll 0, so every case hits, and the shown chance is the clamped one.
    SetUp();
    ScriptedRandom random{0.0};
    Settings.RULE100 = c.rule100 ? -1 : 0;
    T().Profile = c.profile;
    Skill(kHero, kGunSkill, c.skill);
    EXPECT_EQ(Shoot(), 1) << c.what;
    const auto told = Texts(1);
    ASSERT_FALSE(told.empty()) << c.what;
    EXPECT_EQ(told[0], Told(c.shown, 7)) << c.what;
  }
}

TEST_F(FastProjectileTest, AHitCostsNoStaminaAndHasNoCritical) {
  ScriptedRandom random{0.0};
  const double now = GetTime();
  EXPECT_EQ(Shoot(), 1);
  // The hit takes stamina from neither side, and the target's Target turns to the hero.
  EXPECT_EQ(Texts(1), (std::vector<Said>{Told("45 : 0", 7), Told("You thrust Target in the chest for 10 THRUST damage", 8)}));
  EXPECT_EQ(Texts(2), (std::vector<Said>{Told("Hero thrust you in the chest for 10 THRUST damage", 3)}));
  EXPECT_EQ(T().Life, 90);
  EXPECT_EQ(Hero().Stamina, 50);
  EXPECT_EQ(T().Stamina, 50);
  EXPECT_DOUBLE_EQ(Hero().LastAttackTime, now + 2.0);
  EXPECT_EQ(T().Target, kHero);
}

TEST_F(FastProjectileTest, ARollOf99MissesEvenAtTheHighestChance) {
  // A draw of 0.99 rolls 99, which is not below the highest chance of 99.
  ScriptedRandom random{0.99};
  Skill(kHero, kGunSkill, 2000);
  EXPECT_EQ(Shoot(), 2);
  EXPECT_EQ(Texts(1), (std::vector<Said>{Told("99 : 99", 7), Told("You missed Target!", 7)}));
  EXPECT_EQ(Texts(2), (std::vector<Said>{Told("Hero missed you!", 7)}));
  EXPECT_EQ(T().Life, 100);
  EXPECT_EQ(Hero().Stamina, 50);
}

TEST_F(FastProjectileTest, SleepDartsKnockOutATargetThatSurvives) {
  ScriptedRandom random{0.0};
  ItemDefs.at(kGun).Ammo = 4;
  ItemDefs.at(kGun).AmmoUse = 1;
  ItemDef& darts = Def(kSleepDarts, "Sleep Darts", ItemClassAmmo);
  darts.Ammo = 4;
  darts.Knockout = 30;
  Hero().Ammo = Item(kSleepDarts, 3);
  Settings.PASSEDOUTIMAGE = 77;
  T().Image = 5;
  EXPECT_EQ(Shoot(), 1);
  // Knockout 30 becomes PassedOut 30 and Blind 0 + 30. The old image 5 is kept, and PASSEDOUTIMAGE
  // 77 is shown.
  EXPECT_EQ(T().PassedOut, 30);
  EXPECT_EQ(T().CarryImage, 5);
  EXPECT_EQ(T().Image, 77);
  EXPECT_EQ(T().Blind, 30);
  const auto told = Texts(2);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[1], Told("You have been knocked out!", 6));
  EXPECT_EQ(told[2], Told("You have been knocked out!", 7));
  const auto ids = Ids(2);
  ASSERT_FALSE(ids.empty());
  EXPECT_NE(std::find(ids.begin(), ids.end(), 22), ids.end()) << "the darkened world state";
  // One dart of three is used.
  EXPECT_EQ(Hero().Ammo.Quantity, 2);
}

TEST_F(FastProjectileTest, AKillingShotKnocksNobodyOut) {
  ScriptedRandom random{0.0};
  ItemDefs.at(kGun).Ammo = 4;
  ItemDef& darts = Def(kSleepDarts, "Sleep Darts", ItemClassAmmo);
  darts.Ammo = 4;
  darts.Knockout = 30;
  Hero().Ammo = Item(kSleepDarts, 3);
  // The 10-point hit is capped at the 5 life left. The kill skips Knock_Out, so neither PassedOut
  // nor Blind is set.
  T().Life = 5;
  EXPECT_EQ(Shoot(), 1);
  EXPECT_EQ(T().Life, 0);
  EXPECT_EQ(T().PassedOut, 0);
  EXPECT_EQ(T().Blind, 0);
}

// Shells of strength 30 that also add their 30 to the gun's 10. The target
// stands four cells off, out of the blast's reach of the shooter.
TEST_F(FastProjectileTest, AnExplodingShellThatHitsBlastsTheTargetsCellAfterTheHit) {
  ScriptedRandom random{0.0};
  ItemDefs.at(kGun).Ammo = 5;
  ItemDef& shells = Def(kShells, "Shells", ItemClassAmmo);
  shells.Ammo = 5;
  shells.ExplodeShell = -1;
  shells.DamageHigh = 30;
  shells.WeaponDamageType = 2;
  ItemDefs.at(kGun).AmmoUse = 1;
  Hero().Ammo = Item(kShells, 2);
  Place(kTarget, 54, 50);
  world.Clear();
  EXPECT_EQ(Shoot(), 1);
  // The hit does 10 from the gun plus the shells' 30 as ammo bonus. The blast then adds its own
  // 30, leaving 30 life.
  EXPECT_EQ(T().Life, 100 - 40 - 30);
  EXPECT_EQ(Hero().Life, 100);
  const auto told = Texts(2);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], Told("Hero crunch you in the chest for 40 BASH damage", 3));
  // The hero, four cells back, is outside the blast and keeps all 100 life.
  EXPECT_EQ(told[1], Told("An explosion damaged you for 30", 3));
  EXPECT_EQ(Hero().Ammo.Quantity, 1);
}

// A miss lands the shell about the mirror point of the shooter behind the
// target, scattered by the two last draws. The gun's own shells are 10 strong.
TEST_F(FastProjectileTest, AMissedShellLandsBeyondTheTarget) {
  ItemDefs.at(kGun).ExplodeShell = -1;
  Place(kTarget, 54, 50);  // the mirror point is (58, 50)
  // Scatter traced: 0.4 gives Nearest(2 - 2) = 0; 0.2 gives -1 and 0.6 gives +1; 0.99 gives
  // Nearest(2.95) = 3, so 58 + 3 = 61 and 50 + 3 = 53.
  struct {
    const char* what;
    double r1, r2;
    std::int16_t x, y;
  } cases[] = {
      {"the mirror point itself", 0.4, 0.4, 58, 50},
      {"scattered to the far side", 0.2, 0.6, 57, 51},
      {"the most scatter", 0.99, 0.99, 61, 53},
  };
  for (const auto& c : cases) {
    SetUp();
    Place(kTarget, 54, 50);
    ItemDefs.at(kGun).ExplodeShell = -1;
    PlayerRecord& b = Bystander(c.x, c.y);
    world.Clear();
    // Permission (2), the attack and defence rolls, the roll of 99, then the scatter.
    ScriptedRandom random{0.0, 0.0, 0.0, 0.0, 0.99, c.r1, c.r2};
    EXPECT_EQ(Shoot(), 2) << c.what;
    EXPECT_EQ(b.Life, 500 - 10) << c.what << ": the full blast lands on the centre";
    // The target itself is untouched; only the bystander at the landing point is hurt.
    EXPECT_EQ(T().Life, 100) << c.what;
    EXPECT_TRUE(world.LogLines().empty()) << c.what;
  }
}

TEST_F(FastProjectileTest, AShellMissedOffTheMapLandsNowhere) {
  ScriptedRandom random{0.0, 0.0, 0.0, 0.0, 0.99, 0.0, 0.0};
  ItemDefs.at(kGun).ExplodeShell = -1;
  // The mirror point is (-1, 0), and draws of 0 scatter it two more cells off, to (-3, -2). No one
  // is hurt and nothing is logged, yet the attack is still charged.
  Place(kHero, 5, 0);
  Place(kTarget, 2, 0);  // the mirror point lies beyond the map's corner
  world.Clear();
  EXPECT_EQ(Shoot(), 2);
  EXPECT_EQ(T().Life, 100);
  EXPECT_EQ(Hero().Life, 100);
  EXPECT_TRUE(world.LogLines().empty());
  EXPECT_DOUBLE_EQ(Hero().LastAttackTime, GetTime() + 2.0);
}

TEST_F(FastProjectileTest, AnOverflowingShotEndsWithItsLineButIsPaidFor) {
  ScriptedRandom random{0.0};
  ItemDef& gun = ItemDefs.at(kGun);
  // 20000 from the gun plus a 20000 ammo bonus overflow the 16-bit damage. The result stays 1
  // because Hit set it before the error.
  gun.DamageLow = gun.DamageHigh = 20000;
  gun.Ammo = 5;
  gun.AmmoUse = 1;
  ItemDef& shells = Def(kShells, "Shells", ItemClassAmmo);
  shells.Ammo = 5;
  shells.DamageHigh = 20000;
  Hero().Ammo = Item(kShells, 2);
  const double now = GetTime();
  EXPECT_EQ(Shoot(), 1);
  EXPECT_EQ(world.LogLines(), (std::vector<std::string>{"Error_modPlayer_Fast_Projectile_Attack : Overflow"}));
  // The error comes before any life is taken, yet LastAttackTime and one shell are still charged
  // because the attack was decided.
  EXPECT_EQ(T().Life, 100);
  EXPECT_DOUBLE_EQ(Hero().LastAttackTime, now + 2.0);
  EXPECT_EQ(Hero().Ammo.Quantity, 1);
}

TEST_F(FastProjectileTest, APoisonedShotSetsPoisonAndItsKnockOutValue) {
  ScriptedRandom random{0.0};
  ItemDef& gun = ItemDefs.at(kGun);
  gun.PoisonDamage = 10;
  gun.PoisonRate = 8;
  T().PoisonStrength = 10;
  EXPECT_EQ(Shoot(), 1);
  // Drawn at 0: half the damage and half the rate, the rate averaged in.
  EXPECT_EQ(T().Poison, 5);
  EXPECT_EQ(T().PoisonStrength, 7);
  EXPECT_EQ(Texts(2)[0], Told("Hero poisoned you for 5", 3));
}

TEST_F(FastProjectileTest, CoverUnderTheHundredRuleTakesFortyWhateverThePosture) {
  ScriptedRandom random{0.0};
  Settings.RULE100 = -1;
  Skill(kHero, kGunSkill, 60);
  PlayerRecord& t = T();
  Presence_Map.at(t.Xpos, t.Ypos, t.Zpos) = 0;
  // The target is moved without Place, so its presence mark is moved by hand. The sandbags at (52,
  // 50) stand between the two and give cover.
  t.Xpos = 53;
  Presence_Map.at(t.Xpos, t.Ypos, t.Zpos) = kTarget + 1;
  t.Profile = 3;
  Def(kSandbags, "Sandbags", 0).ProfileBonus = 1;
  world.Item(kSandbags, 52, 50);
  world.Clear();
  EXPECT_EQ(Shoot(), 1);
  const auto told = Texts(1);
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(told[0], Told("Profile bonus!", 8));
  // Under cover, profile 3 is ignored: the flat 40 is subtracted instead of 10 per profile point.
  EXPECT_EQ(told[1], Told("5 : 0", 7));  // 60 - 40 - 3 x 5
}

}  // namespace
