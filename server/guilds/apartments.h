// Apartments: rooms rented for gold in buildings made of items. A building is
// one renter item and a marker item per room, all carrying the building number
// in Data1; the renter's Data5 is the rent per game month, a marker's Data5 the
// tenant's UUID while the room is taken (0 while vacant). Each rented room is a
// record of Apartments with its deposit box, kept in apartment.dat: the table's
// upper bound as a 32-bit count, then 128-byte records from record 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/record_fields.h"
#include "moderation/message_store.h"

inline constexpr const char* kApartmentFile = "apartment.dat";
constexpr std::size_t kApartmentRecordSize = 128;

struct ApartmentRecord {
  std::int16_t InUse = 0;  // -1 rented, 0 free
  std::int32_t TenantUUID = 0;
  std::int16_t BuildingUUID = 0;  // the renter's Data1 at renting
  std::int32_t GoldBox = 0;
  std::int32_t Rent = 0;           // per game month, the renter's Data5 at renting
  std::int16_t MonthsOverdue = 0;  // 0 or 1 while rented; reaching 2 evicts
  std::int16_t MarkerX = 0;
  std::int16_t MarkerY = 0;
  std::int16_t MarkerZ = 0;
  std::int32_t MarkerItem = 0;  // the room's marker in Items
  std::array<std::uint8_t, 100> Reserved{};
};

void Fields(RecordIo& io, ApartmentRecord& r);

// Records 1 to 10 at first, growing by ten; a new tenant takes the first free
// record, or record upper - 5 of a table just grown.
extern MessageStore<ApartmentRecord> Apartments;

// apartment.dat as the world save writes it in its one journaled commit, so
// the rooms come back from the same moment as the characters and the gold
// they paid; none until start-up has read the file (or found it missing,
// empty or damaged and moved aside).
std::optional<std::vector<std::uint8_t>> Apartments_Save_Image(std::vector<std::uint8_t>&& room = {});

// The record of the tenant with that UUID: the first rented one; 0 for none.
int Apartment_Of(std::int32_t uuid);
// Frees record k: its room's marker is vacant again and the record all zeros.
void Apartment_Free_Room(int k);
// Whether the room of record k still stands: a marker item of its building
// holding its tenant lies in the pool.
bool Apartment_Room_Stands(int k);

void modApartment_Init();
// The rooms are written by the world save (world/stores/world_save.cpp);
// this entry keeps its place among the savers and writes nothing itself.
void modApartment_Save();
// The monthly rent, on game day 30: each box pays, or the tenant is warned,
// and evicted at the second month running.
void modApartment_Process();
// On entering: drops a gone apartment link and warns of overdue rent.
void modApartment_Check(std::int16_t slot);
// After a new world is made: every rented room whose building went with the
// old world's items ends, and its box's gold goes into the tenant's record,
// online or not (his link to the room cleared with it). An online tenant is
// paid and told at once, any other at his next entry.
void modApartment_End_Gone_Buildings();
// Renting through the bare hand on the apartment-renter item MapItem.
void modApartment_Add(std::int16_t slot, std::int32_t MapItem);
// Moves a tenant standing within 9 squares of his apartment point to his
// building's renter item: by a warp, or (warpNow false, before he is in the
// world) by setting his position. Reads the link, so callers clear it after.
void modApartment_Warp_Away(std::int16_t slot, bool warpNow);
