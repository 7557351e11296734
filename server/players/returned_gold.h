// Gold the server gives back to a character: the join fee of a siege that the
// server's stop or restart ended, and the deposit box of an apartment whose
// building went with the old world when a new one was created. It is written
// into the character's own record, online or not, so that it is part of the
// same snapshot as his pack (a crash gives back both from one save), and it
// reaches his pack, with the reason told, when he next enters the world.
//
// The record keeps it in the first bytes of DayLog, which nothing else reads
// or writes, behind a marker: a record without the marker (every record
// written before, and every record once all is paid) holds nothing here, and
// those bytes stay as they were.
#pragma once

#include <cstdint>

struct PlayerRecord;

struct ReturnedGold {
  // The fee he paid for the siege he is in now: kept while he is a member,
  // given back when he enters the world and finds that siege ended by a
  // restart, dropped when the siege ends in play or he leaves it.
  std::int32_t SiegeFee = 0;
  // Gold waiting to be paid into his pack.
  std::int32_t Owed = 0;
  // What he is to be told of at his next entry, with the amounts.
  bool ApartmentEnded = false;
  std::int32_t ApartmentBox = 0;
  bool SiegeEnded = false;
  std::int32_t SiegeRefund = 0;

  bool operator==(const ReturnedGold&) const = default;
};

ReturnedGold Returned_Gold_Of(const PlayerRecord& p);
void Set_Returned_Gold(PlayerRecord& p, const ReturnedGold& r);

// The fee a new siege member paid.
void Set_Siege_Fee(PlayerRecord& p, std::int32_t fee);
// His siege ended: in play (nothing comes back) or he left it.
void Drop_Siege_Fee(PlayerRecord& p);
// His siege was ended by the server's stop or restart: the fee he kept in his
// record is owed to him, to be paid and told at his entry.
void Siege_Fee_Back(PlayerRecord& p);
// His apartment ended because its building is gone: the box's gold is owed to
// him, to be paid and told at his next entry.
void Apartment_Box_Back(PlayerRecord& p, std::int32_t box);

// On entering the world (and at once for a character in the world): tells him
// of what came back and why, and pays what is owed into his pack. What cannot
// be paid (no coin can be made) stays owed for his next entry.
void Pay_Returned_Gold(std::int16_t slot);
