// The two magic listings a player may type: the spells of the world, and the
// timed magic on his own character.
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "magic/magic_defs.h"
#include "magic/spell_discovery.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"

namespace {

// The spell list is flushed once its text passes 200 characters, so a sent line can run past 200
// by the last name added: 195 characters plus "Fireball, " goes out at 205.
constexpr std::size_t kListLineLength = 200;
// Skills 1 to 50 are scanned for bonuses; slot 0 is never read.
constexpr int kSkillsListed = 50;
// Upkeep counters are divided by 15 to give minutes: 45 passes show as 3 minutes, or as 6 through
// Doubled_Minutes.
constexpr double kPassesPerMinute = 15;

void Tell(std::int16_t connection, const std::string& text, std::int32_t colour) {
  Send_V_Text(connection, text, colour, 0);
}

// The cast truncates toward zero before printing, so 2.9 prints as "2" and -2.9 as "-2".
std::string N(double value) { return std::to_string(static_cast<long long>(value)); }

// The minutes a counter of upkeep passes stands for; the doubled form is for
// the counters that run down every second pass.
std::string Minutes(double passes) { return N(RoundHalfEven(passes / kPassesPerMinute)); }
std::string Doubled_Minutes(double passes) { return N(RoundHalfEven(passes / kPassesPerMinute * 2)); }

// Member pointers to one attribute's six fields, so Send_Effects prints every attribute through a
// single loop.
struct Attribute {
  const char* name;
  std::int16_t PlayerRecord::*magicBonus;
  std::int16_t PlayerRecord::*magicBonusTime;
  std::int16_t PlayerRecord::*bonus;
  std::int16_t PlayerRecord::*bonusTime;
  std::int16_t PlayerRecord::*penalty;
  std::int16_t PlayerRecord::*penaltyTime;
};

// Pastes the attribute name onto each field suffix: Strength gives StrengthMagicBonus,
// StrengthBonus, StrengthMagicPenalty and their Time fields, and any field PlayerRecord lacks
// fails to compile.
#define TM_ATTRIBUTE(text, A)                                                                            \
  Attribute {                                                                                            \
    text, &PlayerRecord::A##MagicBonus, &PlayerRecord::A##MagicBonusTime, &PlayerRecord::A##Bonus,       \
        &PlayerRecord::A##BonusTime, &PlayerRecord::A##MagicPenalty, &PlayerRecord::A##MagicPenaltyTime \
  }

// The five attributes print in this order, after the armour, skill and ice lines.
const Attribute kAttributes[] = {
    TM_ATTRIBUTE("Strength", Strength),         TM_ATTRIBUTE("Dexterity", Dexterity),
    TM_ATTRIBUTE("Quickness", Quickness),       TM_ATTRIBUTE("Intelligence", Intelligence),
    TM_ATTRIBUTE("Wisdom", Wisdom),
};

#undef TM_ATTRIBUTE

// index is a connection: it finds the player slot through Clients and is also where every line is
// sent. Benefits go out in colour 12, harms in colour 4.
void Send_Effects(std::int16_t index) {
  const PlayerRecord& p = PlayerAt(Clients.at(index).PlayerIndex);
  Tell(index, "You have the following magic effects on you: ", 12);
  // Renewals print for any nonzero amount, while denials and most bonuses print only when
  // positive, with the denial amount shown after a minus sign.
  if (p.LifeRenewal != 0) {
    Tell(index, "    Life Renewal for " + N(p.LifeRenewal) + " Life and " + N(p.LifeRenewalTime) + " fuel", 12);
  }
  if (p.LifeDenial > 0) {
    Tell(index, "    Life Denial for -" + N(p.LifeDenial) + " Life and " + N(p.LifeDenialTime) + " fuel", 4);
  }
  if (p.StaminaRenewal != 0) {
    Tell(index,
         "    Stamina Renewal for " + N(p.StaminaRenewal) + " Stamina and " + N(p.StaminaRenewalTime) + " fuel", 12);
  }
  if (p.StaminaDenial > 0) {
    Tell(index, "    Stamina Denial for -" + N(p.StaminaDenial) + " Stamina and " + N(p.StaminaDenialTime) + " fuel",
         4);
  }
  if (p.ManaRenewal != 0) {
    Tell(index, "    Mana Renewal for " + N(p.ManaRenewal) + " Mana and " + N(p.ManaRenewalTime) + " fuel", 12);
  }
  if (p.ManaDenial > 0) {
    Tell(index, "    Mana Denial for -" + N(p.ManaDenial) + " Mana and " + N(p.ManaDenialTime) + " fuel", 4);
  }
  // Magic armour shows its value as AL and twice it as MAL, so 3 gives "3 AL and 6 MAL"; its time
  // uses the doubled minutes while the armour penalty's uses the plain ones.
  if (p.MagicArmor > 0) {
    Tell(index,
         "    Armor Bonus of " + N(p.MagicArmor) + " AL and " + N(2 * p.MagicArmor) + " MAL for " +
             Doubled_Minutes(p.MagicArmorTime) + " minute(s)",
         12);
  }
  if (p.ArmorPenalty != 0) {
    Tell(index,
         "    Armor Penalty of -" + N(p.ArmorPenalty) + " AL and -" + N(2 * p.ArmorPenalty) + " MAL for " +
             Minutes(p.ArmorPenaltyTime) + " minute(s)",
         4);
  }
  if (p.SkillBonus != 0) {
    Tell(index,
         "    Skill Bonus of " + N(p.SkillBonus) + " points for " + Doubled_Minutes(p.SkillBonusTime) + " minute(s)",
         12);
  }
  if (p.SkillPenalty != 0) {
    Tell(index,
         "    Skill Penalty of -" + N(p.SkillPenalty) + " points for " + Minutes(p.SkillPenaltyTime) + " minute(s)", 4);
  }
  // Ice counts four seconds per unit: 5 prints "Iced for 20 seconds(s)".
  if (p.Ice > 0) Tell(index, "    Iced for " + N(p.Ice * 4) + " seconds(s)", 4);
  for (const Attribute& a : kAttributes) {
    const std::string name = a.name;
    if (p.*a.magicBonus > 0) {
      Tell(index,
           "    " + name + " bonus of " + N(p.*a.magicBonus) + " points for " + Doubled_Minutes(p.*a.magicBonusTime) +
               " minute(s)",
           12);
    }
    if (p.*a.bonus > 0) {
      Tell(index,
           "    " + name + " bonus of " + N(p.*a.bonus) + " points for " + Doubled_Minutes(p.*a.bonusTime) +
               " minute(s) from potions",
           12);
    }
    if (p.*a.penalty > 0) {
      Tell(index,
           "    " + name + " penalty of " + N(p.*a.penalty) + " points for " + Doubled_Minutes(p.*a.penaltyTime) +
               " minute(s)",
           4);
    }
  }
  for (int s = 1; s <= kSkillsListed; ++s) {
    const SkillEntry& e = p.Skill.at(s);
    // Untrained skills are skipped even if they hold a bonus.
    if (e.Trained == 0) continue;
    const std::string name = TrimBlanks(SkillDefs.at(s).Name);
    if (e.Bonus > 0) {
      Tell(index,
           "    " + name + " bonus of " + N(e.Bonus) + " points for " + Doubled_Minutes(e.BonusTime) + " minute(s)",
           12);
    }
    if (e.ArmedBonus > 0) {
      // Armed-item bonuses carry no timer, so no minutes are shown.
      Tell(index, "    " + name + " bonus of " + N(e.ArmedBonus) + " points from armed items.", 12);
    }
  }
}

}  // namespace

void modMagic_Spell_Count(std::int16_t index) {
  Guard("modMagic_Spell_Count", [&] {
    std::string text = "Spell List: ";
    int count = 0;
    // Undefined slots (Defined 0) are neither listed nor counted. Only the first line carries the
    // "Spell List: " header, since the buffer is cleared after each flush.
    for (int s = 1; s <= SpellDefs.Upper(); ++s) {
      const SpellDef& def = SpellDefs.at(s);
      if (def.Defined == 0) continue;
      text += def.Name.Trimmed() + ", ";
      ++count;
      if (text.size() > kListLineLength) {
        Tell(index, text, 18);
        text.clear();
      }
    }
    // With no defined spells the bare header is still sent; after a flush on the last spell
    // nothing is left to send.
    if (!text.empty()) Tell(index, text, 18);
    Tell(index, "Total spells in game: " + std::to_string(count), 12);
  });
}

void modMagic_Send_Player_Effect(std::int16_t index) {
  // Errors anywhere in the listing are caught by Guard under this function's name.
  Guard("modMagic_Send_Player_Effect", [&] { Send_Effects(index); });
}
