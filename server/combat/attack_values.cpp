#include "combat/attack_values.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/combat_draws.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"

namespace {

constexpr std::int16_t kPurposeMelee = 1;
constexpr std::int16_t kPurposeMissle = 2;

// The weapon decides; with none wielded the readied ammunition does.
const ItemRecord& AttackItem(const PlayerRecord& p) { return p.Weapon.ItemID != 0 ? p.Weapon : p.Ammo; }

std::int16_t Nearest(double value) { return CInt16(RoundHalfEven(value)); }

// The highest value among the named skills (trained or not) and among the
// trained skills of that purpose.
std::int16_t Best_Value(std::int16_t index, std::initializer_list<std::int16_t> named, std::int16_t purpose) {
  std::int16_t best = 0;
  bool first = true;
  auto consider = [&](std::int16_t skill) {
    const std::int16_t v = modPlayer_Skill_Value(index, skill);
    if (first || v > best) best = v;
    first = false;
  };
  for (std::int16_t skill : named) consider(skill);
  const PlayerRecord& p = PlayerAt(index);
  for (int k = 1; k <= 50; ++k) {
    if (SkillDefs.at(k).Purpose == purpose && p.Skill.at(k).Trained != 0) consider(static_cast<std::int16_t>(k));
  }
  return best;
}

}  // namespace

std::int16_t modPlayer_Attack_Range(std::int16_t index, std::int16_t& minimum, std::int16_t& maximum) {
  std::int16_t result = 0;
  try {
    minimum = 1;
    maximum = 1;
    const PlayerRecord& p = PlayerAt(index);
    if (p.Weapon.ItemID != 0) {
      const ItemDef& d = ItemDefs.at(p.Weapon.ItemID);
      if (d.Class != ItemClassWeapon && p.ConnectionIndex != NoConnection) {
        result = -1;
        return result;
      }
      minimum = d.WeaponMinRange;
      maximum = d.WeaponMaxRange;
      result = p.Weapon.ItemID;
    } else if (p.Ammo.ItemID != 0 && ItemDefs.at(p.Ammo.ItemID).MissleWeapon != 0) {
      const ItemDef& d = ItemDefs.at(p.Ammo.ItemID);
      minimum = d.WeaponMinRange;
      maximum = d.WeaponMaxRange;
      result = p.Ammo.ItemID;
    }
  } catch (...) {
    LogErrorLine("Error_modPlayer_Attack_Range");
  }
  return result;
}

std::int16_t modPlayer_Attack_Skill(std::int16_t index) {
  std::int16_t skill = SkillUnarmedAttack;
  try {
    const ItemRecord& item = AttackItem(PlayerAt(index));
    if (item.ItemID != 0 && ItemDefs.at(item.ItemID).CombatSkill != 0) skill = ItemDefs.at(item.ItemID).CombatSkill;
  } catch (...) {
    LogErrorLine("Error_modPlayer_Attack_Skill");
  }
  return skill;
}

std::int16_t modPlayer_Attack_Damage(std::int16_t index) {
  try {
    const PlayerRecord& p = PlayerAt(index);
    const ItemRecord& item = AttackItem(p);
    if (item.ItemID == 0) {
      std::int16_t e = Nearest(modPlayer_Skill_Roll(index, SkillUnarmedAttack) / 20.0);
      if (e > 20) e = 20;
      if (e < 1) e = 1;
      const std::int16_t f = Nearest(e / 2.0);
      return Nearest(CombatDraw() * static_cast<float>(e - f) + static_cast<float>(f));
    }
    const ItemDef& d = ItemDefs.at(item.ItemID);
    if (d.CombatSkill == 0) return Nearest(CombatDraw() + 1.0f);
    // Only a wielded weapon carries a temporary magic bonus.
    const std::int32_t m = p.Weapon.ItemID != 0 ? p.Weapon.MagicWeaponDamage : 0;
    const std::int16_t low = Nearest(m / 2.0 + d.DamageLow);
    return Nearest(CombatDraw() * static_cast<float>(Sub32(Add32(d.DamageHigh, m), low)) + static_cast<float>(low));
  } catch (...) {
    LogErrorLine("Error_modPlayer_Attack_Damage");
    return 0;
  }
}

float modPlayer_Attack_Speed(std::int16_t index) {
  float speed = 1.0f;
  try {
    const PlayerRecord& p = PlayerAt(index);
    if (p.Weapon.ItemID != 0 && ItemDefs.at(p.Weapon.ItemID).CombatSkill != 0) {
      speed = ItemDefs.at(p.Weapon.ItemID).AttackSpeed;
    }
  } catch (...) {
    LogErrorLine("Error_modPlayer_Attack_Speed");
  }
  return speed;
}

std::int16_t modPlayer_Poison_Damage(std::int16_t index, std::int16_t& amount, std::int16_t& rate) {
  try {
    amount = 0;
    rate = 0;
    const PlayerRecord& p = PlayerAt(index);
    const ItemDef* poisoner = nullptr;
    const ItemDef* ammo = p.Ammo.ItemID != 0 ? &ItemDefs.at(p.Ammo.ItemID) : nullptr;
    if (p.Weapon.ItemID != 0) {
      const ItemDef& w = ItemDefs.at(p.Weapon.ItemID);
      if (w.PoisonDamage > 0) {
        poisoner = &w;
      } else if (w.Ammo != 0 && ammo != nullptr && ammo->PoisonDamage > 0) {
        poisoner = ammo;
      }
    } else if (ammo != nullptr && ammo->PoisonDamage > 0) {
      poisoner = ammo;
    }
    if (poisoner == nullptr) return 0;
    const double damage = poisoner->PoisonDamage / 2.0;
    amount = Nearest(damage * CombatDraw() + damage);
    const double perPass = poisoner->PoisonRate / 2.0;
    rate = Nearest(perPass * CombatDraw() + perPass);
  } catch (...) {
    LogErrorLine("Error_modPlayer_Poison_Damage");
  }
  return 0;
}

void modPlayer_Attack_New_Roll(std::int16_t& attack, std::int16_t& defence) {
  Guard("modPlayer_Attack_New_Roll", [&] {
    if (attack < 0) {
      defence = Add16(defence, std::abs(attack));
      attack = 0;
    }
    if (defence < 0) {
      attack = Add16(attack, std::abs(defence));
      defence = 0;
    }
    const std::int16_t sum = Add16(attack, defence);
    const std::int16_t roll = Nearest(CombatDraw() * static_cast<float>(sum));
    if (roll > defence) {
      attack = Sub16(roll, defence);
      defence = 0;
    } else {
      attack = 0;
      defence = 100;
    }
  });
}

std::int16_t modPlayer_Melee_Attack_Value(std::int16_t index) {
  return Guard("modPlayer_Melee_Attack_Value", std::int16_t{0}, [&] {
    return Best_Value(index,
                      {SkillUnarmedAttack, SkillDagger, SkillSword, SkillAxe, SkillMace, SkillSpear, SkillStaff,
                       SkillFlail, SkillScythe},
                      kPurposeMelee);
  });
}

std::int16_t modPlayer_Missle_Attack_Value(std::int16_t index) {
  return GuardWith([](const std::string& d) { return "Error_modPlayer_Missle_Attack_Value: " + d; }, std::int16_t{0},
                   [&] {
                     return Best_Value(index, {SkillBow, SkillCrossbow, SkillThrowing}, kPurposeMissle);
                   });
}
