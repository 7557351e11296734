/*
 * Moves life, stamina and mana from a target to an attacker. One draw sets the size of the steal,
 * and each of the three values is shared out so the target keeps at least 1. The attacker's gains
 * are capped at his maxima, and then both sides are told.
 */
#include "combat/essence_steal.h"

#include <algorithm>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/combat_draws.h"
#include "core/transport/send.h"
#include "players/life.h"
#include "players/player_record.h"

namespace {

// What the target can give of one value and keep 1 of it: never negative,
// so a target already at 0 gives nothing rather than taking from the thief.
std::int16_t Share(std::int16_t steal, std::int16_t has) {
  std::int32_t amount = steal;
  // If the steal would take the target below 1, only what lies above 1 is taken: a steal of 15
  // from 10 gives 9, and from 0 gives -1, which the max turns to 0.
  if (has - amount < 1) amount = has - 1;
  return static_cast<std::int16_t>(std::max<std::int32_t>(amount, 0));
}

void Gain(std::int16_t& value, std::int16_t amount, std::int16_t maximum) {
  value = Add16(value, amount);
  if (value > maximum) value = maximum;
}

}  // namespace

void modPlayer_EssenceSteal(std::int16_t attacker, std::int16_t target, std::int16_t amount) {
  Guard("modPlayer_EssenceSteal", [&] {
    if (amount <= 0) return;
    const float r = CombatDraw();
    // For amount 10 and a draw of 0.5, the steal is 10 + 5 = 15, the same for each of the three
    // values.
    const std::int16_t steal = CInt16(RoundHalfEven(static_cast<float>(amount) + static_cast<float>(amount) * r));

    const std::int16_t life = Share(steal, PlayerAt(target).Life);
    // Life goes through modPlayer_Reduce_Life, while stamina and mana are lowered directly. The
    // target's record is fetched only after that call.
    modPlayer_Reduce_Life(target, life, 0, 0);
    PlayerRecord& t = PlayerAt(target);
    const std::int16_t stamina = Share(steal, t.Stamina);
    t.Stamina = Sub16(t.Stamina, stamina);
    const std::int16_t mana = Share(steal, t.Mana);
    t.Mana = Sub16(t.Mana, mana);

    PlayerRecord& a = PlayerAt(attacker);
    // The attacker gains only what the target actually lost, capped at his maximum.
    Gain(a.Life, life, a.MaxLife);
    Gain(a.Stamina, stamina, a.MaxStamina);
    Gain(a.Mana, mana, a.MaxMana);

    Send_Text(a.ConnectionIndex, "You steal some essence from " + t.Name.Value(), 8);
    Send_Text(t.ConnectionIndex, a.Name.Value() + " stole some essence from you!", 3);
  });
}
