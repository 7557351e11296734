// Telling the playing clients where a character or monster now stands and
// how it looks, and when it has gone.
#pragma once

#include <cstdint>

// Sends the slot's location to every playing connection that sees it, or saw
// it before its last move (a slot that left a viewer's level goes to that
// viewer at column 250, row 250). connection is the slot's own connection, or
// NoConnection for a monster.
void modWorld_Send_Player_Update(std::int16_t connection, std::int16_t slot);
// The slot left the world from (x, y, level): every playing connection on that
// level, or whose window holds the place, gets it at column 250, row 250.
void modWorld_Send_Player_Remove(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level);
