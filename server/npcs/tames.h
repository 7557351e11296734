// Tame owners and the small services every tame path shares: make a monster
// someone's tame, count, find and tell an owner, forget an owner, remove all
// tames of a group. A tame's slot names its owner's record in
// PlayerRecord.TameOwnerIndex; the owner is known by his character's UUID.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/checked_table.h"
#include "players/bounded_array.h"

// One owner of tamed monsters, with the settings his whole group shares.
struct TameOwner {
  std::int16_t Active = 0;  // -1 in use, 0 free
  std::int32_t OwnerUUID = 0;
  std::int16_t FriendAll = 0;  // -1: the group treats everyone as a friend
  std::int16_t EnemyAll = 0;   // -1: the group attacks everyone
  BoundedArray<std::int32_t, 0, 20> FriendUUID{};  // characters' UUIDs, 0 = empty entry
  BoundedArray<std::int32_t, 0, 20> EnemyUUID{};
  std::int16_t IgnoreAll = 0;  // non-zero: the group's tames take no targets
  std::array<std::uint8_t, 99> Spare{};  // no meaning; carried unchanged
};

// Records from 1; never fewer than 100 once the store is read. An index is a
// tame group. Records never move: a free one is taken again.
extern CheckedTable<TameOwner> TameOwners;
constexpr int kTameOwnersMinimum = 100;
constexpr int kTameOwnersGrowth = 50;

// The first owner record in use of that character, from 1; 0 when none.
std::int32_t modTame_Get_UUID(std::int32_t UUID);
// Clears the first owner record in use of that character.
void modTame_Delete(std::int32_t UUID);
// Removes every live tame of the group (no death, no loot); the record stays.
void modTame_Clean_All(std::int32_t tameGroup);
// Tells the online owner of the tamed monster in slot the text.
void modTame_Send_Msg(std::int16_t slot, const std::string& text);
// Makes the monster in monsterSlot the tame of the character in ownerSlot,
// following him. Tests no limit: each caller tests what it needs.
void modTame_Add(std::int16_t ownerSlot, std::int16_t monsterSlot);
// The live tames of that character, bought traders and mules included. A
// slot naming an owner record beyond the table is made wild on the way.
std::int32_t modTame_Count(std::int32_t UUID);
// The slot of the online character with that UUID, by connection; 0 when none.
std::int16_t Tame_Online_Owner_Slot(std::int32_t UUID);
