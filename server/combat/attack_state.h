// The working values of one attack, shared by the attack and its hit.
#pragma once

#include <cstdint>
#include <string>

struct AttackState {
  std::int16_t Attacker = 0;
  std::int16_t& Target;  // the caller's variable: a reflected blow rewrites it
  std::int16_t Item = 0;  // the attack item, 0 bare-handed
  std::int16_t DamageType = 0;
  std::int16_t AmmoBonus = 0;
  bool AmmoUsed = false;
  std::int16_t Skill = 0;
  std::int16_t AttackValue = 0;
  std::int16_t DefenceValue = 0;
  std::int16_t Aim = 0;
  std::int16_t Result = 0;
  // Set once the attack reached its decision: from then on the attacker pays
  // the attack time, stamina and ammunition even when an error ends it.
  bool Decided = false;
};

// The hit of an attack that beat the defence: damage, armour, texts, life,
// a kill's accounting, experience and wear.
void Resolve_Hit(AttackState& s);

// The refusals before an attack's values. A fast projectile is never refused
// for bare hands in an equalized zone, and learns whether the target has cover.
bool Attack_Refusals(AttackState& s, std::int16_t& minimum, std::int16_t& maximum, std::int16_t& distance,
                     bool fastProjectile, bool& cover);
// What every attack that reached its decision ends with; a fast projectile
// costs neither side stamina.
void Attack_Tail(AttackState& s, bool fastProjectile);
// Charges the attacker's ammunition, attack time and (unless fast) stamina.
void Charge_Attacker(AttackState& s, bool fastProjectile);

struct Blow {
  std::int16_t Damage = 0;
  std::int16_t StaminaBase = 0;
  std::string Critical;
  std::int16_t ShieldLevel = 0;
  std::string Location;
};
// Shield, hit location with its armour wear, a drunk target, water; at least 1.
void Shield_And_Armour(const AttackState& s, Blow& b, bool ignoreArmor);
// The blow's poison: the target's poison level (up to MAXPOISON) and its
// knock-out value, with the texts of a poisoning.
void Poison_Target(const AttackState& s);
// The two hit texts.
void Tell_Hit(const AttackState& s, const Blow& b, const std::string& verb);
// A kill's texts, history, counters, conquest point and guild war; the full
// attack adds the recent killer, the thrall, trader mail and outlaw parts.
void Account_Kill(const AttackState& s, bool pk, bool fastProjectile);
// Whether the slot belongs to a monster (it has no connection).
bool Is_Monster_Slot(std::int16_t slot);
