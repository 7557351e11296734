#pragma once

#include <cstdint>
#include <string>

#include "base/checked_table.h"
#include "players/bounded_array.h"

// One owner of tamed monsters. A tame's slot holds its owner's record index
// in PlayerRecord.TameOwnerIndex; the owner is known by his character's UUID.
struct TameOwner {
  std::int16_t Active = 0;  // non-zero = in use
  std::int32_t OwnerUUID = 0;
  std::int16_t FriendAll = 0;  // -1: the group treats everyone as a friend
  std::int16_t EnemyAll = 0;   // -1: the group attacks everyone
  BoundedArray<std::int32_t, 0, 20> FriendUUID{};  // characters' UUIDs, 0 = empty entry
  BoundedArray<std::int32_t, 0, 20> EnemyUUID{};
  std::int16_t IgnoreAll = 0;  // non-zero: the group's tames take no targets
};

// Stand-in until tame.dat is read: records from 1, empty.
extern CheckedTable<TameOwner> TameOwners;

void modTame_Init();
void modTame_Save();
void modTame_Spend_Exp();
// The first owner record in use of that character, from 1; 0 when none.
std::int32_t modTame_Get_UUID(std::int32_t UUID);
// A deleted character's owner record and all tames of its group go.
void modTame_Delete(std::int32_t UUID);
void modTame_Clean_All(std::int32_t tameGroup);
// Tells the online owner of the tamed monster in slot the text.
void modTame_Send_Msg(std::int16_t slot, const std::string& text);
// Makes the monster in monsterSlot the tame of the character in ownerSlot.
void modTame_Add(std::int16_t ownerSlot, std::int16_t monsterSlot);
// A tame struck by its owner may rebel.
void modTame_Rebel(std::int16_t attacker, std::int16_t target);
