// What a player tells his tames: one tame beside him, all of them at once, a
// march step, a target to attack or an item to use, and his group's stance.
// The orders only set fields; the tames act on them in their next turns.
#pragma once

#include <cstdint>
#include <string>

// The monster beside the caller whose mode would change: 0 home, 1 follow,
// 2 guard, 3 a new home where it stands.
void modMonster_Set_ActiveMode(std::int16_t index, std::int16_t mode);
void modTame_All_Home(std::int16_t index);
void modTame_All_Follow(std::int16_t index);
void modTame_All_Guard(std::int16_t index);
void modTame_All_NewHome(std::int16_t index);
void modTame_All_Enemy(std::int16_t index);
void modTame_All_Friend(std::int16_t index);
void modTame_All_Ignore(std::int16_t index);
void modTame_Ignore(std::int16_t index, const std::string& text);
void modTame_March(std::int16_t index, const std::string& text);
void modTame_Attack(std::int16_t index, const std::string& text);
void modTame_Use(std::int16_t index, const std::string& text);

// The identity an attack order was given for: the target's UUID, or for a
// monster its record index. Held in memory beside the order, so that an order
// whose slot has changed hands since is dropped.
struct TameAttackIdentity {
  std::int32_t UUID = 0;
  std::int16_t MonsterIndex = 0;
};
// Whether the attack order of monster record m still names the one it was
// given for; an order whose target has left (or another took its slot) is
// cleared here and false is answered.
bool Tame_Attack_Target_Holds(std::int16_t m);
