// The spell effects on a counter of the target that the upkeep runs down:
// poison and its cure, freezing and warmth, blindness and sight; and essence
// steal, which moves life, stamina and mana from the target to the caster.
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/essence_steal.h"
#include "core/transport/send.h"
#include "magic/effect_common.h"
#include "magic/magic_defs.h"
#include "magic/spell_effects.h"
#include "players/body_temperature.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "world/world_state_send.h"

namespace {

// Each freezing or warming spell changes how a character's body feels.
constexpr std::int16_t kBodyStep = 20, kBodyCap = 200;
constexpr std::int16_t kEssenceLeast = 1, kEssenceMost = 10;

struct Counter {
  const char* name;
  std::int16_t SpellDef::*field;
  std::int16_t PlayerRecord::*counter;
  std::int16_t cap;
  const char* harmful;
  const char* helpful;
};
constexpr Counter kCure{"modMagic_Effect_Cure", &SpellDef::Cure, &PlayerRecord::Poison, 200, " POISON", " CURE"};
constexpr Counter kIce{"modMagic_Effect_Ice", &SpellDef::Ice, &PlayerRecord::Ice, 15, " ICE", " WARMTH"};
constexpr Counter kBlind{"modMagic_Effect_Blind", &SpellDef::Blind, &PlayerRecord::Blind, 15, " BLIND", " SIGHT"};

// Cold after a freezing spell, Warmth after a warming one, on a character only.
void Feel(std::int16_t target, bool harmful) {
  PlayerRecord& t = PlayerAt(target);
  if (t.ConnectionIndex == NoConnection) return;
  std::int16_t& body = harmful ? t.Cold : t.Warmth;
  body = Add16(body, kBodyStep);
  if (body > kBodyCap) {
    body = kBodyCap;
    return;
  }
  if (body > kBodyStep) modPlayer_Temp_Effect(target, -1);
}

std::int32_t Counter_Effect(const Counter& c, std::int16_t caster, std::int16_t target, std::int16_t spell,
                            float power) {
  return Guard(c.name, std::int32_t{0}, [&] {
    if (target == 0) return std::int32_t{0};
    const SpellDef& def = SpellDefs.at(spell);
    const std::int16_t field = def.*c.field;
    const std::int16_t amount = Effect_Rolled_Amount(field, def.Variance, power);
    const bool harmful = field < 0;
    std::int16_t& counter = PlayerAt(target).*c.counter;
    std::int16_t step = 0;
    if (harmful) {
      step = amount < 0 ? Sub16(0, amount) : amount;
      // A counter already past the cap comes down to it: the step is negative.
      if (Add16(counter, step) > c.cap) step = Sub16(c.cap, counter);
      counter = Add16(counter, step);
    } else {
      // A negative roll is not refused: the counter rises by its size.
      step = amount;
      if (counter < step) step = counter;
      counter = Sub16(counter, step);
    }
    if (c.counter == &PlayerRecord::Ice) Feel(target, harmful);
    Effect_Tell(caster, target, spell, step, harmful ? c.harmful : c.helpful,
                harmful ? kHarmfulColours : kHelpfulColours);
    Effect_Animate(spell, target);
    // A blinded player's screen darkens at once, a cured one's clears.
    if (c.counter == &PlayerRecord::Blind) modWorld_Send_World_State(target);
    return Effect_Experience(caster, target, step);
  });
}

}  // namespace

std::int32_t modMagic_Effect_Cure(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Counter_Effect(kCure, caster, target, spell, power);
}

std::int32_t modMagic_Effect_Ice(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Counter_Effect(kIce, caster, target, spell, power);
}

std::int32_t modMagic_Effect_Blind(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Counter_Effect(kBlind, caster, target, spell, power);
}

std::int32_t modMagic_Effect_EssenceSteal(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Guard("modMagic_Effect_EssenceSteal", std::int32_t{0}, [&] {
    if (target == 0) return std::int32_t{0};
    const SpellDef& def = SpellDefs.at(spell);
    std::int16_t amount = Effect_Rolled_Amount(def.EssenceSteal, def.Variance, power);
    if (amount < kEssenceLeast) amount = kEssenceLeast;
    if (amount > kEssenceMost) amount = kEssenceMost;
    modPlayer_EssenceSteal(caster, target, amount);
    Effect_Animate(spell, target);
    modPlayer_Send_Stats(caster);
    modPlayer_Send_Stats(target);
    return Mul32(amount, 10);
  });
}
