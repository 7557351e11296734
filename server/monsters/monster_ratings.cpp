/*
 * Rates monster definitions from their skills, spells, weapon, mana and life, and writes the list
 * of active definitions to monster.csv. Calc_Level builds an offence total from Weapon_Total, then
 * adds Spell_Bonus and Weapon_Bonus to it. It averages the defensive skills and combines both
 * figures with life into the difficulty, from which the level, experience worth and deception
 * skill follow. Both public entries run inside Guard, so an overflow in a checked add, multiply or
 * conversion ends the work at that point.
 */
#include "monsters/monster_ratings.h"

#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "platform/data_folder.h"
#include "players/skills/skill_defs.h"

namespace {

// Sums the twelve weapon skills, sword and dagger first; the ten others are added with 32-bit
// overflow checks.
std::int32_t Weapon_Total(const MonsterDef& d) {
  const auto S = [&](std::int16_t skill) -> std::int32_t { return d.Skills.at(skill); };
  // The first pair has always been summed at 16 bits, so it overflows there.
  std::int32_t w = Add16(S(SkillSword), S(SkillDagger));
  for (const std::int16_t skill : {SkillUnarmedAttack, SkillBow, SkillSpear, SkillThrowing, SkillAxe, SkillFlail,
                                   SkillStaff, SkillMace, SkillCrossbow, SkillScythe}) {
    w = Add32(w, S(skill));
  }
  return w;
}

// Only the strongest damage spell counts, plus black magic; nova and hero add 50 each on top of
// it. With black magic 30, lightning and harm together give 105, and nova alone gives 50 because
// no damage spell brings in the black magic.
std::int32_t Spell_Bonus(const MonsterDef& d) {
  const std::int32_t black = d.Skills.at(SkillBlackMagic);
  std::int32_t bonus = 0;
  if (d.CastLightning.Chance > 0) {
    bonus = black + 75;
  } else if (d.CastBlackHole.Chance > 0) {
    bonus = black + 50;
  } else if (d.CastIce.Chance > 0) {
    bonus = black + 25;
  } else if (d.CastHarm.Chance > 0) {
    bonus = black;
  }
  if (d.CastNova.Chance > 0) bonus += 50;
  if (d.CastHero.Chance > 0) bonus += 50;
  return bonus;
}

// Example: range 4, poison 5 and high damage 6 give 40 + 10 + 12 = 62; each product is checked at
// 16 bits.
std::int32_t Weapon_Bonus(const MonsterDef& d) {
  if (d.Weapon == 0) return 0;
  const ItemDef& weapon = ItemDefs.at(d.Weapon);
  std::int32_t bonus = 0;
  if (weapon.WeaponMaxRange > 0) bonus = Add32(bonus, Mul16(weapon.WeaponMaxRange, 10));
  if (weapon.PoisonDamage > 0) bonus = Add32(bonus, Mul16(weapon.PoisonDamage, 2));
  if (weapon.DamageHigh > 0) bonus = Add32(bonus, Mul16(weapon.DamageHigh, 2));
  return bonus;
}

void Calc_Level(MonsterDef& d) {
  const auto S = [&](std::int16_t skill) -> std::int32_t { return d.Skills.at(skill); };
  std::int32_t w = Weapon_Total(d);
  // Attack is taken before the spell and weapon bonuses are added, so those bonuses raise the
  // difficulty but never the attack rating.
  d.AttackRating = CInt16(RoundHalfEven(w / 2.0));
  d.AttackRating2 = d.AttackRating;
  w = Add32(w, Spell_Bonus(d));
  d.MagicRating = CInt16(RoundHalfEven(S(SkillBlackMagic) / 2.0 + d.Mana / 2.0));
  d.CastSpellRating = d.Skills.at(SkillBlackMagic);
  w = Add32(w, Weapon_Bonus(d));
  const std::int32_t defence = CInt32(RoundHalfEven(
      (static_cast<double>(Add16(S(SkillMeleeDefense), S(SkillMissleDefense))) + S(SkillMagicDefense) + S(SkillStealth)) /
      4.0));
  d.DefenseRating = CInt16(RoundHalfEven(S(SkillRun) / 2.0 + defence / 2.0));
  // Worked example: sword 40, mana 50, melee defence 20, missile defence 10, life 100. Attack is
  // 20, magic R(0 + 25) = 25, defence R(30 / 4 = 7.5) = 8, defense rating R(0 + 4) = 4, and f =
  // R(48 / 2 + 25) = 49.
  const std::int32_t f = CInt32(RoundHalfEven((static_cast<double>(w) + defence) / 2.0 + d.Life / 4.0));
  // A stated level is kept only under USEMONSTERLEVEL; otherwise it is floor(f / 10), so f 49
  // gives 4, and any f below 10, including a negative one, gives 1.
  if (!(Settings.USEMONSTERLEVEL != 0 && d.Level != 0)) {
    const double level = std::floor(f / 10.0);
    d.Level = level <= 0 ? std::int16_t{1} : CInt16(level);
  }
  d.Difficulty = f;
  const double l = d.Level;
  // Level 5 gives 5 × 2 × 10 = 100, and level 1 gives R(12) = 12.
  d.TotalExp = CInt32(RoundHalfEven(l * (l / 5.0 + 1) * 10));
  d.Skills.at(SkillDeception) = Mul16(d.Level, 5);
}

std::string Quoted(const std::string& text) { return std::string("\"").append(text).append("\""); }

}  // namespace

void modMonster_Calc_Level(std::int16_t n) {
  Guard("modMonster_Calc_Level", [&] { Calc_Level(MonsterDefs.at(n)); });
}

// The loop starts at 1, so definition 0 is never listed. Each line holds the stored name in quotes
// and seven numbers, all ending in CRLF; the CastSpell column is the black magic skill.
void modMonster_Export_CSV() {
  Guard("modMonster_Export_CSV", [] {
    std::string text =
        "\"Name\",\"Level\",\"Life\",\"TotalExp\",\"Difficulty\",\"MeleeDefense\",\"CastSpell\",\"Catagory\"\r\n";
    for (int n = 1; n <= MonsterDefs.Upper(); ++n) {
      const MonsterDef& d = MonsterDefs.at(n);
      if (d.Active == 0) continue;
      text += Quoted(d.Name.Raw());
      for (const std::int64_t v : {std::int64_t{d.Level}, std::int64_t{d.Life}, std::int64_t{d.TotalExp},
                                   std::int64_t{d.Difficulty}, std::int64_t{d.Skills.at(SkillMeleeDefense)},
                                   std::int64_t{d.Skills.at(SkillBlackMagic)}, std::int64_t{d.Catagory}}) {
        text += ',';
        text += std::to_string(v);
      }
      text += "\r\n";
    }
    // Any failure to write the file is raised with the platform's file error text, inside the
    // guard.
    if (!platform::WriteFileAtomic(platform::DataPath(kMonsterListFile), text)) {
      RaiseError(ErrorKind::Other, platform::LastFileError());
    }
  });
}
