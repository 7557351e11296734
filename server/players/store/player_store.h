// A character's current data, wherever it is: an online character's slot is
// the current copy and wins over its player.dat record, which only the save
// brings up to date.
#pragma once

#include <cstdint>

struct PlayerRecord;

// Fills record with the character's data: the in-use slot holding that UUID,
// else its player.dat record. On an error record keeps what it held.
void modPlayer_Get_Record(std::int32_t UUID, PlayerRecord& record);
// Stores record as the character's data: into his slot when he is online,
// else over his player.dat record. A failed write changes nothing.
void modPlayer_Put_Record(std::int32_t UUID, const PlayerRecord& record);

// Writes the character in slot index to player.dat at its directory record
// number, without "@" marks, and refreshes its ranking values (not for
// super-administrators). Monster slots and slots without a connection are
// never written.
void modPlayer_Save(std::int16_t index);
// modPlayer_Save for every in-use slot with a connection, in slot order.
void modPlayer_Save_Online_Players();
