// The spell effects that give a target a timed bonus to one attribute, or a
// timed penalty on it. The amount is the spell's own; the wand power only
// lengthens the time. The upkeep counts the times down and ends them.
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "magic/effect_common.h"
#include "magic/magic_defs.h"
#include "magic/spell_effects.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/skills/skill_values.h"
#include "players/skills/skills_send.h"

namespace {

constexpr float kTicksPerPower = 60;
// Ceiling on a bonus or penalty time: four casts at power 1 give 60, 120, 180 and then 240, which
// is cut to 200.
constexpr std::int16_t kLongestTime = 200;

// One attribute's row: the SpellDef field holding the signed amount, the four PlayerRecord fields
// written through member pointers, the words told after the amount, and the name passed to Guard,
// which the error line carries.
struct Attribute {
  const char* name;
  std::int16_t SpellDef::*field;
  std::int16_t PlayerRecord::*bonus;
  std::int16_t PlayerRecord::*bonusTime;
  std::int16_t PlayerRecord::*penalty;
  std::int16_t PlayerRecord::*penaltyTime;
  const char* bonusWord;
  const char* penaltyWord;
  bool carries;  // the burden follows this attribute
};

// Of the five rows only this one sets carries, so only strength sends the burden message and the
// second stats message.
constexpr Attribute kStrength{"modMagic_Effect_Strength",
                              &SpellDef::Strength,
                              &PlayerRecord::StrengthMagicBonus,
                              &PlayerRecord::StrengthMagicBonusTime,
                              &PlayerRecord::StrengthMagicPenalty,
                              &PlayerRecord::StrengthMagicPenaltyTime,
                              " STRENGTH BONUS",
                              " STRENGTH PENALTY",
                              true};
constexpr Attribute kDexterity{"modMagic_Effect_Dexterity",
                               &SpellDef::Dexterity,
                               &PlayerRecord::DexterityMagicBonus,
                               &PlayerRecord::DexterityMagicBonusTime,
                               &PlayerRecord::DexterityMagicPenalty,
                               &PlayerRecord::DexterityMagicPenaltyTime,
                               " DEXTERITY BONUS",
                               " DEXTERITY PENALTY",
                               false};
constexpr Attribute kQuickness{"modMagic_Effect_Quickness",
                               &SpellDef::Quickness,
                               &PlayerRecord::QuicknessMagicBonus,
                               &PlayerRecord::QuicknessMagicBonusTime,
                               &PlayerRecord::QuicknessMagicPenalty,
                               &PlayerRecord::QuicknessMagicPenaltyTime,
                               " QUICKNESS BONUS",
                               " QUICKNESS PENALTY",
                               false};
constexpr Attribute kIntelligence{"modMagic_Effect_Intelligence",
                                  &SpellDef::Intelligence,
                                  &PlayerRecord::IntelligenceMagicBonus,
                                  &PlayerRecord::IntelligenceMagicBonusTime,
                                  &PlayerRecord::IntelligenceMagicPenalty,
                                  &PlayerRecord::IntelligenceMagicPenaltyTime,
                                  " INTELLIGENCE BONUS",
                                  " INTELLIGENCE PENALTY",
                                  false};
constexpr Attribute kWisdom{"modMagic_Effect_Wisdom",
                            &SpellDef::Wisdom,
                            &PlayerRecord::WisdomMagicBonus,
                            &PlayerRecord::WisdomMagicBonusTime,
                            &PlayerRecord::WisdomMagicPenalty,
                            &PlayerRecord::WisdomMagicPenaltyTime,
                            " WISDOM BONUS",
                            " WISDOM PENALTY",
                            false};

// Adds the power's ticks to whatever time remains, rounding half to even, then caps the result. A
// sum beyond 16 bits, such as power 1000 giving 60000, ends the guarded effect with an error line
// before anything is told.
void Lengthen(std::int16_t& time, float power) {
  time = CInt16(RoundHalfEven(static_cast<float>(time) + kTicksPerPower * power));
  if (time > kLongestTime) time = kLongestTime;
}

std::int32_t Attribute_Effect(const Attribute& a, std::int16_t caster, std::int16_t target, std::int16_t spell,
                              float power) {
  return Guard(a.name, std::int32_t{0}, [&] {
    // Target 0 means no player, so the effect returns 0 before reading the spell; nothing changes
    // and nothing is sent.
    if (target == 0) return std::int32_t{0};
    const std::int16_t f = SpellDefs.at(spell).*a.field;
    PlayerRecord& t = PlayerAt(target);
    if (f < 0) {
      // A curse no stronger than the running one wears it down a point.
      const std::int16_t size = Sub16(0, f);
      std::int16_t& penalty = t.*a.penalty;
      // Worked example: -4 on no penalty sets 4, and -4 again only wears it to 3. A -9 then raises
      // it to 9, with times of 60, 120 and 180.
      penalty = penalty < size ? size : Sub16(penalty, 1);
      Lengthen(t.*a.penaltyTime, power);
      Effect_Tell(caster, target, spell, penalty, a.penaltyWord, kHarmfulColours);
    } else if (f > 0) {
      // A new blessing on a running one meets it halfway.
      std::int16_t& bonus = t.*a.bonus;
      // Half-even rounding settles ties: +10 on 5 gives 7.5, rounded to 8; +8 on 5 gives 6.5,
      // rounded to 6; +2 on 10 gives 6. With no running bonus, the amount is taken as it is.
      bonus = bonus != 0 ? CInt16(RoundHalfEven((static_cast<double>(f) + bonus) / 2)) : f;
      Lengthen(t.*a.bonusTime, power);
      Effect_Tell(caster, target, spell, bonus, a.bonusWord, kHelpfulColours);
    }
    // A zero amount skips both branches, yet still resends attributes and skills and plays the
    // animation. The bonus and the penalty are kept apart, each with its own time.
    if (a.carries) modPlayer_Burden_Msg(target);
    modPlayer_Send_Attrib(target);
    // Skills are adjusted only after the bonus or penalty is stored, and are sent after that
    // adjustment.
    modPlayer_Adjust_Skill(target);
    modPlayer_Send_Skills(target);
    if (a.carries) modPlayer_Send_Stats2(target);
    Effect_Animate(spell, target);
    return std::int32_t{0};
  });
}

}  // namespace

// Each public effect passes its row to Attribute_Effect. The guard's default and every path of the
// body give 0, so the result is always 0.
std::int32_t modMagic_Effect_Strength(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Attribute_Effect(kStrength, caster, target, spell, power);
}

std::int32_t modMagic_Effect_Dexterity(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Attribute_Effect(kDexterity, caster, target, spell, power);
}

std::int32_t modMagic_Effect_Quickness(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Attribute_Effect(kQuickness, caster, target, spell, power);
}

std::int32_t modMagic_Effect_Intelligence(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Attribute_Effect(kIntelligence, caster, target, spell, power);
}

std::int32_t modMagic_Effect_Wisdom(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Attribute_Effect(kWisdom, caster, target, spell, power);
}
