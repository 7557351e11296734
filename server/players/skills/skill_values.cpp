/*
 * Works out a character's skill numbers. modPlayer_Adjust_Skill stores each trained skill's Base
 * from effective attributes. modPlayer_Skill_Value adds Raised, bonuses and penalties to Base,
 * weights the sum by Vitae and writes the entry's Status, and modPlayer_Skill_Roll draws around
 * that value. Each one catches any exception and logs a line, and the two that return a number
 * return 0.
 */
#include "players/skills/skill_values.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "platform/random.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"

void modPlayer_Adjust_Skill(std::int16_t index) {
  try {
    PlayerRecord& p = PlayerAt(index);
    // A monster without a tame owner keeps its stored Base.
    if (p.ConnectionIndex == NoConnection && p.TameOwnerIndex == 0) return;
    for (int n = 0; n <= 50; ++n) {
      SkillEntry& e = p.Skill[n];
      if (e.Trained == 0) continue;
      const SkillDef& def = SkillDefs[n];
      const std::int16_t flags[] = {def.Strength, def.Dexterity, def.Quickness, def.Intel, def.Wisdom};
      std::int16_t sum = 0;
      // Only a flag of exactly 1 counts; k + 1 is the attribute number for the k-th flag, Strength
      // first.
      for (int k = 0; k < 5; ++k) {
        if (flags[k] == 1) sum = Add16(sum, modPlayer_Attrib_Value(index, static_cast<std::int16_t>(k + 1)));
      }
      // A Divisor below 1 gives 0; otherwise the division rounds half to even, so 38 / 4 = 9.5
      // gives 10.
      e.Base = def.Divisor < 1 ? std::int16_t{0} : CInt16(RoundHalfEven(static_cast<double>(sum) / def.Divisor));
    }
  } catch (...) {
    LogErrorLine("Error: modPlayer_Adjust_Skill");
  }
}

std::int16_t modPlayer_Skill_Value(std::int16_t index, std::int16_t skill) {
  try {
    PlayerRecord& p = PlayerAt(index);
    // Returns 200 before Status is reset and before the skill index is checked.
    if (p.Equalized != 0) return 200;
    SkillEntry& e = p.Skill.at(skill);
    e.Status = 0;
    const bool monster = p.ConnectionIndex == NoConnection;
    std::int16_t q = 0;
    if (p.MaxBurden < p.Burden && !monster && p.Admin == 0) {
      // Every 40 over the limit costs 2, rounded half to even: 30 over gives 1.5, so 2; 50 over
      // gives 2.5, so 2; 10 over gives 0.5, so 0.
      q = CInt16(RoundHalfEven(static_cast<double>(Sub32(p.Burden, p.MaxBurden)) / 40.0 * 2.0));
    }
    // An untrained skill is 10 with Status 0, whatever bonus, penalty or vitae apply.
    if (e.Trained == 0) return 10;
    std::int16_t penalty = Add16(p.DrunkPenalty, p.SkillPenalty);
    if (SkillDefs.at(skill).BurdenFactor != 0) penalty = Add16(penalty, q);
    const std::int16_t bonus = Add16(Add16(Add16(p.SkillBonus, e.Bonus), e.ArmedBonus), e.MonsterBonus);
    // The lowering is worked out whole and only then held as a float; the
    // value multiplies the float sum by vitae without rounding the product.
    const double x = static_cast<float>(Add16(e.Raised, e.Base));
    const float lowering = static_cast<float>(x - x * static_cast<double>(p.Vitae) + penalty);
    // Status is 2 when vitae and penalties lower the skill more than the bonuses raise it, 1 when
    // the bonuses win, and 0 when they match.
    if (lowering > static_cast<float>(bonus)) e.Status = 2;
    if (lowering < static_cast<float>(bonus)) e.Status = 1;
    const std::int16_t sum = Sub16(Add16(Add16(bonus, e.Raised), e.Base), penalty);
    std::int16_t value =
        CInt16(RoundHalfEven(static_cast<double>(static_cast<float>(sum)) * static_cast<double>(p.Vitae)));
    // With no bonus or penalty, any vitae other than 1 marks the skill lowered even when the
    // product changes nothing, as with Base and Raised both 0.
    if (p.Vitae != 1.0f && bonus == 0 && penalty == 0) e.Status = 2;
    // Only connected characters without perks are held to SKILLCAP.
    if (p.Perks == 0 && !monster && value > Settings.SKILLCAP) value = Settings.SKILLCAP;
    return value;
  } catch (...) {
    LogErrorLine("Error: modPlayer_Skill_Value : " + CurrentErrorDescription());
    return 0;
  }
}

std::int16_t modPlayer_Skill_Roll(std::int16_t index, std::int16_t skill) {
  try {
    const std::int16_t v = modPlayer_Skill_Value(index, skill);
    const std::int16_t alpha = Settings.SKILLROLLALPHA;
    const std::int16_t width = Settings.SkillRollSpread;
    if (Settings.SKILLROLLTYPE == 1) {
      // The spread itself is drawn first: near alpha most of the time, now
      // and then close to nothing.
      const float reach = static_cast<float>(width * platform::Rnd());
      const double square = static_cast<double>(reach) * static_cast<double>(reach);
      // With SkillRollSpread 7 and a draw of 0.5, reach is 3.5, its square 12.25, and d =
      // round(37.75) = 38, so the second draw spans v - 38 to v + 38.
      const std::int16_t d = CInt16(RoundHalfEven(alpha - square));
      const float span = static_cast<float>(Mul16(2, d));
      const float low = static_cast<float>(Sub16(v, d));
      return CInt16(RoundHalfEven(static_cast<double>(span) * platform::Rnd() + static_cast<double>(low)));
    }
    // Any other SKILLROLLTYPE draws once over SkillRollSpread from v - alpha. With value 65, alpha
    // 50 and a spread of 100, a draw of 0.5 gives 50 + 15 = 65.
    const float low = static_cast<float>(Sub16(v, alpha));
    return CInt16(RoundHalfEven(static_cast<double>(static_cast<float>(width)) * platform::Rnd() + static_cast<double>(low)));
  } catch (...) {
    LogErrorLine("Error_modPlayer_Skill_Roll");
    return 0;
  }
}
