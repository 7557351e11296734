// Rooms rented at inns. A room is a door item (a definition with INNDOOR)
// whose Data8 names its inn, whose Data1..Data4 are its lock code, Data5 its
// renter's UUID (0 free) and Data6 the game days of rent left; its key is an
// item with the same code and inn. The items carry it all through the saves.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// Adds the inn's days to the character's room there and tells him; false
// (with its text) when he has no room at that inn.
bool modMonster_Renew_Inn_Room(std::int16_t index, std::int32_t inn);
// The rented door of the inn that the key opens becomes free; whoever holds
// the key may hand it back.
void modMonster_Clean_Inn_Key(const ItemRecord& key, std::int32_t inn);
// modMonster_Process_Inn (the daily upkeep) is declared with the traders' daily
// upkeep in npcs/traders.h.

// How renting a room of an inn would go for the character with that UUID.
struct InnRoomSearch {
  std::int32_t door = 0;  // the pool index of the first free door, 0 when none
  bool alreadyRenting = false;  // a door of his came before any free one
};
InnRoomSearch Inn_Find_Room(std::int32_t inn, std::int32_t uuid);
// The door becomes the character's room for days and the key gets its new
// code (four draws of 0..32000) and the inn number.
void Inn_Rent_Room(std::int32_t door, ItemRecord& key, std::int32_t inn, std::int32_t uuid, std::int32_t days);
