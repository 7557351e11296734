// LIFE, STAMINA and MANA come back to the fed and the monsters: a resting
// model scaled by the time since the last pass, with the renewals and denials
// of spells, the cost of the body temperature and god mode's full pools.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/numbers.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/upkeep/upkeep_steps.h"

namespace {

constexpr std::int32_t kManaPerPass = 6;
constexpr double kManaCeiling = 32000;

bool Fits16(double v) {
  return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

std::int16_t Clamp16(std::int32_t v) {
  if (v > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  if (v < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(v);
}

bool Regenerates(const PlayerRecord& p) { return p.Food > 0 || p.ConnectionIndex == NoConnection; }

// A renewal or denial counts down only on a pass that regenerates its pool;
// the pass after its time ran out ends it with its text. The gains are kept
// in 32 bits so a large amount never stops the pass.
template <class Amount, class Time>
void Timed_Change(const PlayerRecord& p, Amount& amount, Time& time, std::int32_t sign, std::int32_t& gain,
                  const char* expired) {
  if (time > 0) {
    time = static_cast<Time>(time - 1);
    gain += sign * static_cast<std::int32_t>(amount);
  } else if (amount > 0) {
    amount = 0;
    Send_Text(p.ConnectionIndex, expired, 18);
  }
}

}  // namespace

void Upkeep_Regenerate_Life(std::int16_t slot, UpkeepPass& pass) {
  PlayerRecord& p = PlayerAt(slot);
  if (pass.LifeChanged || p.Life >= p.MaxLife || !Regenerates(p)) return;
  std::int32_t gain = 0;
  if (p.StaminaRegen > 0) gain = static_cast<std::int32_t>(RoundHalfEven(p.StaminaRegen / 6.0 + 1));
  pass.Stage = 11;
  Timed_Change(p, p.LifeRenewal, p.LifeRenewalTime, 1, gain, "LIFERENEWAL has expired.");
  pass.Stage = 12;
  Timed_Change(p, p.LifeDenial, p.LifeDenialTime, -1, gain, "LIFEDENIAL has expired.");
  pass.Stage = 13;
  // A product beyond 16 bits leaves the gain unscaled.
  const double scaled = RoundHalfEven(gain * static_cast<double>(pass.Multi));
  if (Fits16(scaled)) gain = static_cast<std::int32_t>(scaled);
  if (gain <= 0) return;
  const std::int32_t life = static_cast<std::int32_t>(p.Life) + gain;
  p.Life = life > p.MaxLife ? p.MaxLife : static_cast<std::int16_t>(life);
  pass.LifeChanged = true;
}

void Upkeep_Regenerate_Stamina(std::int16_t slot, UpkeepPass& pass) {
  PlayerRecord& p = PlayerAt(slot);
  if (pass.StaminaChanged || p.Stamina >= p.MaxStamina || !Regenerates(p)) return;
  std::int32_t regen = p.StaminaRegen;
  pass.Stage = 21;
  Timed_Change(p, p.StaminaRenewal, p.StaminaRenewalTime, 1, regen, "STAMINARENEWAL has expired.");
  pass.Stage = 22;
  Timed_Change(p, p.StaminaDenial, p.StaminaDenialTime, -1, regen, "STAMINADENIAL has expired.");
  pass.Stage = 221;
  regen -= p.TempStaminaLoss;
  pass.Stage = 222;
  if (regen < 0) regen = 0;
  p.StaminaRegen = Clamp16(regen);
  const double stamina = RoundHalfEven(p.Stamina + static_cast<double>(p.StaminaRegen) * pass.Multi);
  if (Fits16(stamina)) p.Stamina = static_cast<std::int16_t>(stamina);
  pass.Stage = 223;
  pass.StaminaChanged = true;
  if (p.Stamina > p.MaxStamina) p.Stamina = p.MaxStamina;
}

void Upkeep_Regenerate_Mana(std::int16_t slot, UpkeepPass& pass) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.Mana < p.MaxMana && Regenerates(p)) {
    pass.ManaChanged = true;
    std::int32_t gain = kManaPerPass;
    pass.Stage = 31;
    Timed_Change(p, p.ManaRenewal, p.ManaRenewalTime, 1, gain, "MANARENEWAL has expired.");
    pass.Stage = 32;
    Timed_Change(p, p.ManaDenial, p.ManaDenialTime, -1, gain, "MANADENIAL has expired.");
    pass.Stage = 33;
    if (p.SpellHit != 0) {
      p.SpellHit = 0;
      gain = static_cast<std::int32_t>(RoundHalfEven(gain / 2.0));
    }
    if (gain < 0) gain = 0;
    // The guard is reckoned wide, so a large factor leaves MANA alone instead of stopping the pass.
    if (p.Mana + gain * RoundHalfEven(pass.Multi) < kManaCeiling) {
      const double mana = RoundHalfEven(p.Mana + gain * static_cast<double>(pass.Multi));
      if (Fits16(mana)) p.Mana = static_cast<std::int16_t>(mana);
    }
    if (p.Mana > p.MaxMana) p.Mana = p.MaxMana;
  }
  pass.Stage = 33;
  if (p.GodMode != 0) {
    p.Life = p.MaxLife;
    p.Stamina = p.MaxStamina;
    p.Mana = p.MaxMana;
    pass.LifeChanged = true;
    if (p.Ammo.ItemID != 0 && p.Ammo.Quantity < 100) p.Ammo.Quantity = 100;
  }
}
