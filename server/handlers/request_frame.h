// What every in-world request handler shares once its frame has passed the
// trailer tests: the state and world tests, the character of the connection,
// and the time of the player's last request.
#pragma once

#include <cstdint>

#include "players/player_record.h"

// True while the connection's character stands in the world (state 6).
bool Request_In_World(std::int16_t Index);
// True while the world runs.
bool Request_World_Running();
// The connection's player slot. A connection without a character (state 4,
// PlayerIndex -1) raises Subscript out of range, so the handler ends in its
// error line before it touches any player record.
std::int16_t Request_Slot(std::int16_t Index);
PlayerRecord& Request_Player(std::int16_t Index);
// The player's LastActionTime becomes now.
void Record_Action_Time(std::int16_t Index);
