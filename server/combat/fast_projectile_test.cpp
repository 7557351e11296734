#include "combat/fast_projectile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/time/events.h"
#include "guilds/land_parcels.h"
#include "monsters/monster_record.h"
#include "world/world_maps.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kTarget = 2;
constexpr std::int16_t kGunSkill = 1, kEvasion = 2;
constexpr std::int16_t kGun = 10, kSleepDarts = 11, kSandbags = 12;

class FastProjectileTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    modMonster_Init_Monsters();
    modEvent_Init();
    SkillEvasion = kEvasion;
    for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel = LandParcel{};
    for (std::int16_t& cell : Presence_Map.Cells()) cell = 0;
    for (std::int16_t id : {kGun, kSleepDarts, kSandbags}) world.Definition(id) = ItemDef{};
    for (std::int16_t slot : {kHero, kTarget}) {
      PlayerAt(slot) = BlankPlayer;
      PlayerRecord& p = world.Character(slot, slot, 49 + slot, 50, 0, slot == kHero ? "Hero" : "Target");
      p.InWorld = -1;
      p.Level = 10;
      p.PK = -1;
      p.Approved = -1;
      p.Life = p.MaxLife = 100;
      p.Stamina = p.MaxStamina = 50;
      p.KillExp = 500;
    }
    clock.Advance(10);  // nobody moved in the last two seconds
    Hero().FastProjectile = -1;
    Hero().SuperAdmin = -1;  // shows the hit chance and the roll
    ItemDef& gun = Def(kGun, "Gun");
    gun.FastProjectile = -1;
    gun.CombatSkill = kGunSkill;
    gun.WeaponMinRange = 1;
    gun.WeaponMaxRange = 10;
    gun.DamageLow = gun.DamageHigh = 10;
    gun.WeaponDamageType = 3;
    gun.AttackSpeed = 2.0f;
    Hero().Weapon = Item(kGun);
    Skill(kHero, kGunSkill, 200);
    Skill(kTarget, kEvasion, 100);
    world.Clear();
  }
  static PlayerRecord& T() { return PlayerAt(kTarget); }
  static void Skill(std::int16_t slot, std::int16_t skill, std::int16_t value) {
    PlayerAt(slot).Skill.at(skill).Trained = -1;
    PlayerAt(slot).Skill.at(skill).Raised = value;
  }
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
  EXPECT_EQ(Texts(1), (std::vector<Said>{Told("45 : 0", 7), Told("You thrust Target in the chest for 10 THRUST damage", 8)}));
  EXPECT_EQ(Texts(2), (std::vector<Said>{Told("Hero thrust you in the chest for 10 THRUST damage", 3)}));
  EXPECT_EQ(T().Life, 90);
  EXPECT_EQ(Hero().Stamina, 50);
  EXPECT_EQ(T().Stamina, 50);
  EXPECT_DOUBLE_EQ(Hero().LastAttackTime, now + 2.0);
  EXPECT_EQ(T().Target, kHero);
}

TEST_F(FastProjectileTest, ARollOf99MissesEvenAtTheHighestChance) {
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
  EXPECT_EQ(T().PassedOut, 30);
  EXPECT_EQ(T().CarryImage, 5);
  EXPECT_EQ(T().Image, 77);
  EXPECT_EQ(T().Blind, 30);
  const auto told = Texts(2);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[1], Told("You have been knocked out!", 6));
  EXPECT_EQ(told[2], Told("You have been knocked out!", 7));
  EXPECT_EQ(Hero().Ammo.Quantity, 2);
}

TEST_F(FastProjectileTest, CoverUnderTheHundredRuleTakesFortyWhateverThePosture) {
  ScriptedRandom random{0.0};
  Settings.RULE100 = -1;
  Skill(kHero, kGunSkill, 60);
  PlayerRecord& t = T();
  Presence_Map.at(t.Xpos, t.Ypos, t.Zpos) = 0;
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
  EXPECT_EQ(told[1], Told("5 : 0", 7));  // 60 - 40 - 3 x 5
}

}  // namespace
