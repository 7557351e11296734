// A character's current data, wherever it is: an online character's slot is
// the current copy; an offline one's is the record waiting for the next world
// save, else his player.dat record. Only the world save writes characters to
// player.dat, in the same commit as the world's stores, so that a crash gives
// back characters and world from one moment.
#pragma once

#include <cstdint>

struct PlayerRecord;

// Fills record with the character's data: the in-use slot holding that UUID,
// else, for a directory entry in use, its player.dat record. True when record
// was filled; otherwise (no such character, or an error) record keeps what it
// held, and nothing read from it may be written back.
bool modPlayer_Get_Record(std::int32_t UUID, PlayerRecord& record);
// Stores record as the character's data: into his slot when he is online,
// else as his record for the next world save. A failed write changes nothing.
void modPlayer_Put_Record(std::int32_t UUID, const PlayerRecord& record);
// Record recordNo of player.dat (1..its count) becomes record at the next
// world save, and reads see it from now on; raises Bad record number.
void modPlayer_Store_Record(std::int64_t recordNo, const PlayerRecord& record);

// Marks the character in slot index for the next world save as record of
// player.dat at its directory record number, without "@" marks, and
// refreshes its ranking values (not for super-administrators). Monster slots
// and slots without a connection are never stored.
void modPlayer_Save(std::int16_t index);
// modPlayer_Save for every in-use slot with a connection, in slot order.
void modPlayer_Save_Online_Players();
