// The spell effects that set a timed pair on the target, an amount and the
// upkeep passes it lasts: renewals and denials of the three pools, magic
// armour and the armour penalty, and the skill bonus (HERO) and penalty
// (NOVA). The upkeep counts the passes down and the readers of the pairs do
// the rest; these effects only write them and earn nothing.
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "magic/effect_common.h"
#include "magic/magic_defs.h"
#include "magic/spell_effects.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/skills/skills_send.h"

namespace {

// A value stored whole in its field: one that does not fit raises Overflow.
void Put(std::uint8_t& field, double value) { field = CByte(value); }
void Put(std::int16_t& field, double value) { field = CInt16(value); }

template <class A, class P>
struct TimedPair {
  A PlayerRecord::*amount;
  P PlayerRecord::*passes;
  const char* suffix;
};
template <class A, class P>
TimedPair(A PlayerRecord::*, P PlayerRecord::*, const char*) -> TimedPair<A, P>;

// What differs between the three kinds of timed effect.
struct TimedFamily {
  int amountCap;      // 0: no cap
  bool rolledPasses;  // 20 to 30 passes per cast, else 60
  int passesCap;
  bool sendsSkills;
};
constexpr TimedFamily kRenewals{20, true, 255, false};
constexpr TimedFamily kArmour{0, false, 200, false};
constexpr TimedFamily kHero{0, false, 255, true};

template <class A, class P>
std::int32_t Set_Pair(PlayerRecord& t, const TimedPair<A, P>& pair, std::int16_t v, const TimedFamily& family,
                      float power) {
  A& amount = t.*pair.amount;
  if (v < 0) {
    // A weaker or equal curse on a stronger one wears it down by a point.
    const std::int16_t size = Sub16(0, v);
    if (amount < size) {
      Put(amount, size);
    } else {
      Put(amount, amount - 1);
    }
  } else if (amount != 0) {
    Put(amount, RoundHalfEven((static_cast<double>(amount) + v) / 2));
  } else {
    Put(amount, v);
  }
  if (family.amountCap > 0 && amount > family.amountCap) Put(amount, family.amountCap);

  const float added = family.rolledPasses ? (static_cast<float>(platform::Rnd()) * 10 + 20) * power : power * 60;
  P& passes = t.*pair.passes;
  double total = RoundHalfEven(added + static_cast<float>(passes));
  if (total > family.passesCap) total = family.passesCap;
  Put(passes, total);
  return amount;
}

template <class RA, class RP, class DA, class DP>
std::int32_t Timed_Effect(std::string_view name, std::int16_t caster, std::int16_t target, std::int16_t spell,
                          float power, std::int16_t SpellDef::*field, const TimedPair<RA, RP>& helpful,
                          const TimedPair<DA, DP>& harmful, const TimedFamily& family) {
  return Guard(name, std::int32_t{0}, [&] {
    if (target == 0) return std::int32_t{0};
    const std::int16_t v = SpellDefs.at(spell).*field;
    PlayerRecord& t = PlayerAt(target);
    if (v < 0) {
      Effect_Tell(caster, target, spell, Set_Pair(t, harmful, v, family, power), harmful.suffix, kHarmfulColours);
    } else {
      Effect_Tell(caster, target, spell, Set_Pair(t, helpful, v, family, power), helpful.suffix, kHelpfulColours);
    }
    if (family.sendsSkills) modPlayer_Send_Skills(target);
    Effect_Animate(spell, target);
    return std::int32_t{0};
  });
}

}  // namespace

std::int32_t modMagic_Effect_ManaRenewal(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Timed_Effect("modMagic_Effect_ManaRenewal", caster, target, spell, power, &SpellDef::ManaRenewal,
                      TimedPair{&PlayerRecord::ManaRenewal, &PlayerRecord::ManaRenewalTime, " MANARENEWAL gain"},
                      TimedPair{&PlayerRecord::ManaDenial, &PlayerRecord::ManaDenialTime, " MANADENIAL damage"},
                      kRenewals);
}

std::int32_t modMagic_Effect_LifeRenewal(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Timed_Effect("modMagic_Effect_LifeRenewal", caster, target, spell, power, &SpellDef::LifeRenewal,
                      TimedPair{&PlayerRecord::LifeRenewal, &PlayerRecord::LifeRenewalTime, " LIFERENEWAL gain"},
                      TimedPair{&PlayerRecord::LifeDenial, &PlayerRecord::LifeDenialTime, " LIFEDENIAL damage"},
                      kRenewals);
}

std::int32_t modMagic_Effect_StaminaRenewal(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Timed_Effect(
      "modMagic_Effect_StaminaRenewal", caster, target, spell, power, &SpellDef::StaminaRenewal,
      TimedPair{&PlayerRecord::StaminaRenewal, &PlayerRecord::StaminaRenewalTime, " STAMINARENEWAL gain"},
      TimedPair{&PlayerRecord::StaminaDenial, &PlayerRecord::StaminaDenialTime, " STAMINADENIAL damage"}, kRenewals);
}

std::int32_t modMagic_Effect_Armor(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Timed_Effect("modMagic_Effect_Armor", caster, target, spell, power, &SpellDef::Armor,
                      TimedPair{&PlayerRecord::MagicArmor, &PlayerRecord::MagicArmorTime, " MAGICARMOR"},
                      TimedPair{&PlayerRecord::ArmorPenalty, &PlayerRecord::ArmorPenaltyTime, " ARMOR PENALTY"},
                      kArmour);
}

std::int32_t modMagic_Effect_Hero(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Timed_Effect("modMagic_Effect_Hero", caster, target, spell, power, &SpellDef::Hero,
                      TimedPair{&PlayerRecord::SkillBonus, &PlayerRecord::SkillBonusTime, " HERO"},
                      TimedPair{&PlayerRecord::SkillPenalty, &PlayerRecord::SkillPenaltyTime, " NOVA"}, kHero);
}
