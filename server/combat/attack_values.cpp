/*
 * Finds a character's best melee or missile attack value. That is the highest
 * modPlayer_Skill_Value among a fixed list of named skills and every trained skill of the matching
 * purpose, or 0 when none is above 0.
 */
#include "combat/attack_values.h"

#include <initializer_list>

#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"

namespace {

constexpr std::int16_t kMeleePurpose = 1, kMisslePurpose = 2;

std::int16_t Best(std::int16_t slot, std::initializer_list<std::int16_t> named, std::int16_t purpose) {
  std::int16_t best = 0;
  auto consider = [&](std::int16_t skill) {
    const std::int16_t v = modPlayer_Skill_Value(slot, skill);
    if (v > best) best = v;
  };
  for (std::int16_t skill : named) {
    // A named skill number of 0 is skipped; named skills count even when untrained.
    if (skill != 0) consider(skill);
  }
  for (std::int16_t skill = 1; skill <= 50; ++skill) {
    // Only skills 1 to 50 are scanned, and here only trained ones.
    if (SkillDefs.at(skill).Purpose == purpose && PlayerAt(slot).Skill.at(skill).Trained != 0) consider(skill);
  }
  return best;
}

}  // namespace

std::int16_t modPlayer_Melee_Attack_Value(std::int16_t slot) {
  return Best(slot,
              {SkillUnarmedAttack, SkillDagger, SkillSword, SkillAxe, SkillMace, SkillSpear, SkillStaff, SkillFlail,
               SkillScythe},
              kMeleePurpose);
}

std::int16_t modPlayer_Missle_Attack_Value(std::int16_t slot) {
  return Best(slot, {SkillBow, SkillCrossbow, SkillThrowing}, kMisslePurpose);
}
