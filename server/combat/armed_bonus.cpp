/*
 * Rebuilds every skill's armed bonus from the equipment. The old bonuses are saved and zeroed,
 * each piece adds its one bonus through Add_Bonus, and the totals are capped; only skills whose
 * bonus differs from before are sent. stage records which piece was being handled, so the log line
 * for any failure names it, and a piece with an unknown skill number costs only its own bonus.
 */
#include "combat/armed_bonus.h"

#include <array>
#include <initializer_list>
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "players/player_record.h"
#include "players/skills/skills_send.h"

namespace {

constexpr int kLastSkill = 50;
constexpr std::int16_t kPerksExtra = 50;

std::string Error_Line(const std::string& description, int stage) {
  return std::string("Error_modPlayer_Calc_Armed_Bonus : ")
      .append(description)
      .append(" : stage = ")
      .append(std::to_string(stage));
}

// Adds the item's bonus. A skill number no skill has is logged and the item
// skipped, so one bad record costs only its own bonus.
void Add_Bonus(PlayerRecord& p, const ItemRecord& item, int stage) {
  if (item.Data1 < 0 || item.Data1 > kLastSkill) {
    LogErrorLine(Error_Line(ErrorDescription(ErrorKind::SubscriptOutOfRange), stage));
    return;
  }
  SkillEntry& e = p.Skill.at(item.Data1);
  e.ArmedBonus = Add16(e.ArmedBonus, item.Data2);
}

}  // namespace

void modPlayer_Calc_Armed_Bonus(std::int16_t slot) {
  int stage = 0;
  try {
    PlayerRecord& p = PlayerAt(slot);
    // The snapshot is compared after capping, so a bonus rebuilt to its old value is not sent
    // again.
    std::array<std::int16_t, kLastSkill + 1> before{};
    for (int k = 0; k <= kLastSkill; ++k) {
      before[k] = p.Skill.at(k).ArmedBonus;
      p.Skill.at(k).ArmedBonus = 0;
    }
    auto worn = [&](const ItemRecord& item, int itemStage) {
      stage = itemStage;
      // A Data1 of 0 adds nothing, so skill 0 never gets a bonus from any piece.
      if (item.ItemID != 0 && item.Data1 != 0) Add_Bonus(p, item, stage);
    };
    worn(p.ChestArmor, 1);
    worn(p.HeadArmor, 2);
    worn(p.LegArmor, 3);
    worn(p.Shield, 4);
    stage = 5;
    // A weapon whose skill number is out of range is skipped here without a log line, unlike the
    // worn pieces.
    if (p.Weapon.ItemID != 0 && p.Weapon.Data1 >= 1 && p.Weapon.Data1 <= kLastSkill) Add_Bonus(p, p.Weapon, stage);
    stage = 6;
    for (const ItemRecord* j : {&p.Jewelry5, &p.Jewelry3, &p.Jewelry1, &p.Jewelry4, &p.Jewelry2}) {
      // Jewelry counts only while its UsesLeft is below JEWELRYDECAY; every ring and clothing
      // piece shares stage 6.
      if (j->UsesLeft < Settings.JEWELRYDECAY) worn(*j, 6);
    }
    worn(p.Clothes, 6);

    stage = 7;
    // With perks, a MAXITEMSKILLBONUS of 100 would give a cap of 150.
    const std::int16_t cap = Add16(Settings.MAXITEMSKILLBONUS, p.Perks != 0 ? kPerksExtra : 0);
    for (int k = 0; k <= kLastSkill; ++k) {
      SkillEntry& e = p.Skill.at(k);
      // Only the top is capped, so a negative total stays as it is.
      if (e.ArmedBonus > cap) e.ArmedBonus = cap;
      if (e.ArmedBonus != before[k]) modPlayer_Send_Skill(slot, static_cast<std::int16_t>(k));
    }
  } catch (...) {
    LogErrorLine(Error_Line(CurrentErrorDescription(), stage));
  }
}
