// Character records in a stopped server's player.dat, for tests that set a
// character up before the server starts or read what it saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "players/player_record.h"
#include "testkit/temp_folder.h"

// Record i (0-based) of player.dat into p; false, and p untouched, when the
// file is shorter than that record.
bool Read_Stored_Player(const TempFolder& folder, std::size_t i, PlayerRecord& p);
// Writes p over record i of player.dat; false when the file is shorter.
bool Write_Stored_Player(const TempFolder& folder, std::size_t i, const PlayerRecord& p);
// Moves records 0, 1, ... of player.dat to the given cells on level 0;
// false when the file is shorter than one of them.
bool Place_Stored_Players(const TempFolder& folder, const std::vector<std::pair<int, int>>& cells);
// Fills the pack's last slot (50) with that many gold coins (item 1 in the
// demo world), whatever it held.
void Give_Gold(PlayerRecord& p, std::int32_t gold);
// How many of that item kind the pack holds, over all its slots.
std::int64_t Pack_Holds(const PlayerRecord& p, std::int16_t itemID);
