#include "combat/melee_attack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error_guard.h"
#include "combat/combat_test_fixture.h"
#include "core/time/events.h"
#include "guilds/guild_wars.h"
#include "guilds/land_parcels.h"
#include "items/item_pool.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "world/world_maps.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kTarget = 2, kRat = 3;
constexpr std::int16_t kRatKind = 8;
constexpr std::int16_t kUnarmed = 1, kMelee = 2, kMissile = 3, kBowSkill = 4;
constexpr std::int16_t kSword = 10, kBow = 11, kArrows = 12, kBolts = 13, kWand = 14, kAmulet = 15;

std::vector<std::string> errors;
void Capture(const std::string& line) { errors.push_back(line); }

class MeleeAttackTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SetErrorSink(&Capture);
    errors.clear();
    modMonster_Init_Monsters();
    modEvent_Init();
    SkillUnarmedAttack = kUnarmed;
    SkillMeleeDefense = kMelee;
    SkillMissleDefense = kMissile;
    SkillBow = kBowSkill;
    for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel = LandParcel{};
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
    PlayerAt(kRat) = BlankPlayer;
    PlayerRecord& m = world.Monster(kRat, kRatKind, 52, 50, 0, "Rat");
    m.InWorld = -1;
    m.MonsterIndex = kRat;
    m.Approved = -1;
    m.Life = m.MaxLife = 40;
    m.Stamina = 10;
    m.Level = 2;
    m.KillExp = 80;
    Monsters.at(kRat) = MonsterRecord{};
    Monsters.at(kRat).MonsterNo = kRatKind;
    world.MonsterKind(kRatKind) = MonsterDef{};

    Skill(kHero, kUnarmed, 200);
    ItemDef& sword = Def(kSword, "Sword");
    sword.CombatSkill = kUnarmed;
    sword.WeaponMinRange = 1;
    sword.WeaponMaxRange = 1;
    sword.DamageLow = 10;
    sword.DamageHigh = 10;
    sword.WeaponDamageType = 1;
    sword.AttackSpeed = 2.0f;
    sword.AttackAnimation = 7;
    ItemDef& bow = Def(kBow, "Bow");
    bow.CombatSkill = kBowSkill;
    bow.MissleWeapon = -1;
    bow.Ammo = 1;
    bow.WeaponMinRange = 2;
    bow.WeaponMaxRange = 8;
    bow.DamageLow = 5;
    bow.DamageHigh = 5;
    bow.WeaponDamageType = 3;
    ItemDef& arrows = Def(kArrows, "Arrows", ItemClassAmmo);
    arrows.Ammo = 1;
    arrows.DamageHigh = 3;
    arrows.WeaponDamageType = 3;
    arrows.Stackable = -1;
    Def(kBolts, "Bolts", ItemClassAmmo).Ammo = 2;
    Def(kWand, "Wand", ItemClassWand);
    world.Clear();
  }
  void TearDown() override {
    SetErrorSink(nullptr);
    GuildWarMatrix = CheckedGrid<std::uint8_t>();
    CombatTest::TearDown();
  }
  static PlayerRecord& T() { return PlayerAt(kTarget); }
  static PlayerRecord& R() { return PlayerAt(kRat); }
  static void Skill(std::int16_t slot, std::int16_t skill, std::int16_t value) {
    PlayerAt(slot).Skill.at(skill).Trained = -1;
    PlayerAt(slot).Skill.at(skill).Raised = value;
  }
  static std::int16_t Attack(std::int16_t attacker, std::int16_t target) { return modPlayer_Attack(attacker, target); }
  // The events queued, as (kind, due, slot).
  static std::vector<EventRecord> Queued() {
    std::vector<EventRecord> out;
    for (const EventRecord& e : Events) {
      if (e.InUse != 0) out.push_back(e);
    }
    return out;
  }
};

TEST_F(MeleeAttackTest, Probe) {
  ScriptedRandom random{0.5};
  const double now = GetTime();
  EXPECT_EQ(Attack(kHero, kTarget), 1);
  for (auto& s : Texts(1)) std::cout << "A: " << s.text << " / " << s.colour << "\n";
  for (auto& s : Texts(2)) std::cout << "T: " << s.text << " / " << s.colour << "\n";
  for (auto& e : Queued()) std::cout << "E: " << e.EventType << " " << e.DueTime - now << " " << e.Data2 << "\n";
  std::cout << T().Life << " " << Hero().LastAttackTime - now << " " << Hero().Stamina << " " << T().Stamina << " "
            << T().Target << " " << T().ChaseCounter << " used " << random.Used() << "\n";
  for (auto& e : errors) std::cout << "ERR " << e << "\n";
}

}  // namespace
