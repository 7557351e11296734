// The view window: the 15 by 13 cells of the map a playing client shows
// around its character (PlayerRecord.ViewX1..ViewY2 from the character's
// position, on its level). The server does not track what a client has drawn;
// a change resends the whole window to everyone who sees it.
#pragma once

#include <cstdint>

// Sends the connection its whole window placed around (x, y) on its
// character's level: the start message, each cell's figure then item (column
// by column), the map block and the stop message carrying bigView.
void modWorld_Send_Map(std::int16_t connection, std::int16_t x, std::int16_t y, std::int16_t bigView);
// The cell changed: resends the window of every playing connection that sees
// it (or of all of them, with all set). A cell one step outside a window
// counts, so the cell a figure just left is covered.
void modWorld_Send_Update(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t all);
// Sends the surface viewers the tiles the world tick's pass changed
// (Background_Map_Pending above 0), then a stop message when there were any.
void modWorld_Send_Map_Change();
