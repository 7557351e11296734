/*
 * Builds the one-line stat check answer and sends it to the asking connection. The public call
 * maps the connection to its character's record. Stat_Text picks the answer's form by stat number
 * and passes skill numbers to Skill_Text, which reads the shared SkillDefs table as well as the
 * record. Life, stamina, mana and the five attributes show the experience price of their next
 * raise through Needed. An error raised on the way, such as an out-of-range mastery, goes through
 * Guard before Send_Text is reached, so nothing is sent.
 */
#include "commands/info/stat_check.h"

#include <string>
#include <utility>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "players/attributes.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "protocol/text_colors.h"

namespace {

constexpr const char* kTail = " XP til next raise";

// "NAME : Normal = value : Base = ( STR + DEX ) / divisor : experience"; the
// value adds the raises earned in the skill's mastery.
std::string Skill_Text(const PlayerRecord& p, int s) {
  const SkillDef& def = SkillDefs.at(s);
  // The mastery names a skill of the same table; a definition that names none
  // there is refused rather than read past.
  if (def.Mastery < 0 || def.Mastery > 50) RaiseError(ErrorKind::SubscriptOutOfRange);
  const SkillEntry& own = p.Skill.at(s);
  // Example: base 10, raised 5 and a mastery with 2 raises give 17. A skill whose mastery is
  // itself counts its own raises twice, so base 1 and raised 4 give 9.
  const int normal = own.Base + own.Raised + p.Skill.at(def.Mastery).Raised;
  std::string parts;
  const std::pair<std::int16_t, const char*> attributes[] = {
      {def.Strength, "STR"}, {def.Dexterity, "DEX"}, {def.Quickness, "QUICK"}, {def.Intel, "INTEL"},
      {def.Wisdom, "WISDOM"}};
  // Flags are taken in the fixed order STR, DEX, QUICK, INTEL, WISDOM. A definition with no flag
  // set shows nothing between the parentheses.
  for (const auto& [flag, word] : attributes) {
    if (flag == 0) continue;
    if (!parts.empty()) parts += " + ";
    parts += word;
  }
  return UCaseAscii(TrimBlanks(def.Name)) + " : Normal = " + std::to_string(normal) + " : Base = ( " + parts +
         " ) / " + std::to_string(def.Divisor) + " : " + std::to_string(own.Exp) + kTail;
}

std::string Needed(std::int16_t raises) { return std::to_string(modPlayer_Calc_Needed_XP(raises, 0)); }

std::string Stat_Text(const PlayerRecord& p, std::int16_t stat) {
  if (stat >= 0 && stat <= 50) return Skill_Text(p, stat);
  switch (stat) {
    case 100: return "LIFE : " + Needed(p.LifeRaises) + kTail;
    case 101: return "STAMINA : " + Needed(p.StaminaRaises) + kTail;
    case 102: return "MANA : " + Needed(p.ManaRaises) + kTail;
  }
  struct Attribute {
    const char* word;
    std::int16_t value;
    std::int16_t raises;
  };
  const Attribute attributes[] = {{"STRENGTH", p.Strength, p.StrengthRaises},
                                  {"DEXTERITY", p.Dexterity, p.DexterityRaises},
                                  {"QUICKNESS", p.Quickness, p.QuicknessRaises},
                                  {"INTELLIGENCE", p.Intelligence, p.IntelligenceRaises},
                                  {"WISDOM", p.Wisdom, p.WisdomRaises}};
  if (stat >= 103 && stat <= 107) {
    // The table follows the stat numbers, so 103 reads strength and 107 wisdom; reordering it
    // changes which attribute each number shows.
    const Attribute& a = attributes[stat - 103];
    return std::string(a.word) + " : Normal = " + std::to_string(a.value) + " : " + Needed(a.raises) + kTail;
  }
  return kTail;
}

}  // namespace

void modMisc_Send_Stat_Check(std::int16_t index, std::int16_t stat) {
  Guard("modMisc_Send_Stat_Check", [&] {
    const std::string text = Stat_Text(PlayerAt(Command_Slot(index)), stat);
    Send_Text(index, text, kTextOrange);
  });
}
