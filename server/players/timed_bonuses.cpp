/*
 * Counts down the timed attribute and skill modifiers of one character slot, ends each one when
 * its passes run out, and can also clear them all at once. kModifiers lists fifteen amount and
 * passes field pairs with their expiry texts, so the countdown and the clear walk the same table.
 * Ended attribute modifiers trigger a single round of resends after the loop, while each ended
 * skill bonus is resent on its own.
 */
#include "players/timed_bonuses.h"

#include <string>

#include "base/error_guard.h"
#include "base/text.h"
#include "core/transport/send.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"
#include "players/skills/skills_send.h"

namespace {

// Holds pointers to an amount field and its remaining-passes field in PlayerRecord, plus the text
// sent when the amount lapses.
struct Modifier {
  std::int16_t PlayerRecord::*amount;
  std::int16_t PlayerRecord::*passes;
  const char* text;
};

// Row by row (STRENGTH first); within a row item bonus, spell bonus, spell penalty.
constexpr Modifier kModifiers[] = {
    {&PlayerRecord::StrengthBonus, &PlayerRecord::StrengthBonusTime, "Your STRENGTH bonus has expired"},
    {&PlayerRecord::StrengthMagicBonus, &PlayerRecord::StrengthMagicBonusTime, "Your MAGIC STRENGTH bonus has expired"},
    {&PlayerRecord::StrengthMagicPenalty, &PlayerRecord::StrengthMagicPenaltyTime,
     "Your MAGIC STRENGTH penalty has expired"},
    {&PlayerRecord::DexterityBonus, &PlayerRecord::DexterityBonusTime, "Your DEXTERITY bonus has expired"},
    {&PlayerRecord::DexterityMagicBonus, &PlayerRecord::DexterityMagicBonusTime,
     "Your MAGIC DEXTERITY bonus has expired"},
    {&PlayerRecord::DexterityMagicPenalty, &PlayerRecord::DexterityMagicPenaltyTime,
     "Your MAGIC DEXTERITY penalty has expired"},
    {&PlayerRecord::QuicknessBonus, &PlayerRecord::QuicknessBonusTime, "Your QUICKNESS bonus has expired"},
    {&PlayerRecord::QuicknessMagicBonus, &PlayerRecord::QuicknessMagicBonusTime,
     "Your MAGIC QUICKNESS bonus has expired"},
    {&PlayerRecord::QuicknessMagicPenalty, &PlayerRecord::QuicknessMagicPenaltyTime,
     "Your MAGIC QUICKNESS penalty has expired"},
    {&PlayerRecord::IntelligenceBonus, &PlayerRecord::IntelligenceBonusTime, "Your INTELLIGENCE bonus has expired"},
    {&PlayerRecord::IntelligenceMagicBonus, &PlayerRecord::IntelligenceMagicBonusTime,
     "Your MAGIC INTELLIGENCE bonus has expired"},
    {&PlayerRecord::IntelligenceMagicPenalty, &PlayerRecord::IntelligenceMagicPenaltyTime,
     "Your MAGIC INTELLIGENCE penalty has expired"},
    {&PlayerRecord::WisdomBonus, &PlayerRecord::WisdomBonusTime, "Your WISDOM bonus has expired"},
    {&PlayerRecord::WisdomMagicBonus, &PlayerRecord::WisdomMagicBonusTime, "Your MAGIC WISDOM bonus has expired"},
    {&PlayerRecord::WisdomMagicPenalty, &PlayerRecord::WisdomMagicPenaltyTime, "Your MAGIC WISDOM penalty has expired"},
};

}  // namespace

void modPLayer_Process_Attribute_Bonus(std::int16_t Index) {
  Guard("modPLayer_Process_Attribute_Bonus", [&] {
    PlayerRecord& p = PlayerAt(Index);
    bool ended = false;
    for (const Modifier& m : kModifiers) {
      std::int16_t& passes = p.*m.passes;
      if (passes <= 0) continue;  // an amount without passes lasts until cleared
      // A count of 1 reaches 0 on this pass and ends the effect; a count of 3 becomes 2 and the
      // effect keeps running.
      --passes;
      if (passes < 1) {
        // The amount is set to 0 before any resend, so the recomputed values already leave it out.
        p.*m.amount = 0;
        passes = 0;
        Send_V_Text(p.ConnectionIndex, m.text, 18, 0);
        ended = true;
      }
    }
    // The resends run once per call however many modifiers ended, and not at all when none did.
    if (!ended) return;
    modPlayer_Burden_Msg(Index);
    modPlayer_Send_Stats2(Index);
    modPlayer_Send_Attrib(Index);
    // Skills are recomputed after the attribute change and only then sent, so the client gets the
    // adjusted figures.
    modPlayer_Adjust_Skill(Index);
    modPlayer_Send_Skills(Index);
  });
}

void modPlayer_Process_Skill_Bonus(std::int16_t Index) {
  Guard("modPlayer_Process_Skill_Bonus", [&] {
    PlayerRecord& p = PlayerAt(Index);
    // Walks skill entries 0 through 50, fifty-one in all, including skill 0, which Clear_Bonuses
    // leaves alone.
    for (int s = 0; s <= 50; ++s) {
      SkillEntry& e = p.Skill[s];
      if (e.BonusTime <= 0) continue;
      --e.BonusTime;
      if (e.BonusTime >= 1) continue;
      e.Bonus = 0;
      e.BonusTime = 0;
      // Each lapsed skill is sent on its own as it ends, unlike the batched attribute resends.
      modPlayer_Send_Skill(Index, static_cast<std::int16_t>(s));
      Send_V_Text(p.ConnectionIndex, "The bonus on " + TrimBlanks(SkillDefs[s].Name) + " has run out", 18, 0);
    }
  });
}

void modPlayer_Clear_Bonuses(std::int16_t Index) {
  Guard("modPlayer_Clear_Bonuses", [&] {
    PlayerRecord& p = PlayerAt(Index);
    // Zeroes poison and blindness, and each renewal, denial and penalty amount together with its
    // timer.
    p.Poison = 0;
    p.Blind = 0;
    p.SkillBonus = 0;
    p.SkillBonusTime = 0;
    p.SkillPenalty = 0;
    p.SkillPenaltyTime = 0;
    p.ManaRenewal = 0;
    p.ManaRenewalTime = 0;
    p.LifeRenewal = 0;
    p.LifeRenewalTime = 0;
    p.StaminaRenewal = 0;
    p.StaminaRenewalTime = 0;
    p.ManaDenial = 0;
    p.ManaDenialTime = 0;
    p.LifeDenial = 0;
    p.LifeDenialTime = 0;
    p.StaminaDenial = 0;
    p.StaminaDenialTime = 0;
    p.ArmorPenalty = 0;
    p.ArmorPenaltyTime = 0;
    p.MagicArmor = 0;
    p.MagicArmorTime = 0;
    // These are the same fifteen modifiers the countdown handles, with both amounts and passes
    // zeroed.
    for (const Modifier& m : kModifiers) {
      p.*m.amount = 0;
      p.*m.passes = 0;
    }
    for (int s = 1; s <= 50; ++s) {  // skill 0 keeps its bonus
      p.Skill[s].Bonus = 0;
      p.Skill[s].BonusTime = 0;
    }
    modPlayer_Adjust_Skill(Index);
  });
}
