// Changing the surface of cells, digging and caves underground, and the land
// tests and elevation walk that the item-use land tools and the trails use.
// The command forms take the caller's connection and the command as typed.
#pragma once

#include <cstdint>
#include <string>

// SURFACE n at the caller's cell, with the rights, flatness, land and cost rules.
void modWorld_Change_Surface(std::int16_t index, const std::string& text);
// SURFACEFILL n: the 3 x 3 cells around the caller, no rules.
void modWorld_Surface_Fill(std::int16_t index, const std::string& text);
// SURFACEAREA n: paints at most 100 connected cells from the caller's, stopped by walls.
void modWorld_Surface_Area(std::int16_t index, const std::string& text);
void modWorld_Recurse_Surface_Area(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t value,
                                   std::int16_t& budget);
// DIG: opens the caller's underground cell.
void modWorld_Dig(std::int16_t index);
// CAVE n: a random passage of n steps from the caller's underground cell.
void modWorld_Make_Cave(std::int16_t index, const std::string& text);

// -1 when (x, y) may be raised (lowered): surface only, every cell of the
// 3 x 3 block on the map, none lower (higher) than the centre, none with an item.
std::int16_t modWorld_Raise_OK(std::int16_t x, std::int16_t y, std::int16_t level);
std::int16_t modWorld_Lower_OK(std::int16_t x, std::int16_t y, std::int16_t level);

// Walks the cell's elevation towards height, one step at a time, at most 50 steps.
void modWorld_Adjust_Elevation(std::int16_t x, std::int16_t y, std::int16_t height);
