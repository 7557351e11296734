// The working values of one attack, shared by the attack and its hit.
#pragma once

#include <cstdint>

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
// Whether the slot belongs to a monster (it has no connection).
bool Is_Monster_Slot(std::int16_t slot);
