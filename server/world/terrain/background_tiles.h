// Background tiles: the tile number the clients draw for each cell and level,
// derived from the cell's layers (water, chosen surface, grass number and the
// slope of its corners; dug ground and tunnel edges underground). A tile
// computed while the world tick runs (World_Busy) goes to
// Background_Map_Pending instead of Background_Map.
#pragma once

#include <cstdint>

// The entry other subsystems call after changing a cell.
void modWorld_Update_Background(std::int16_t x, std::int16_t y, std::int16_t level);
// Recomputes the tile of one cell and level; cells off the playable map keep theirs.
void Update_Background_Map(std::int16_t x, std::int16_t y, std::int16_t level);
// The surface tile of a cell holding water.
void Update_Water_Background_Map(std::int16_t x, std::int16_t y);
// The underground tile.
void Update_Under_Background_Map(std::int16_t x, std::int16_t y, std::int16_t level);

// 100 + the flat variant (0..4) when the cell's surface tile is a flat land
// tile of grass numbers 0..19 (100..105, 120..125, ..., 480..485); 0 otherwise.
std::int16_t modWorld_Is_Background_Flat(std::int16_t x, std::int16_t y);
