// Removing the item that lies on a cell, for the tools, disasters and
// creatures that clear ground.
#pragma once

#include <cstdint>

// Takes the whole item off (X, Y, Z), tells those who see the cell and frees
// its pool entry with its writing and container. Nothing for an empty cell.
void modItem_Delete_From_Map(std::int16_t X, std::int16_t Y, std::int16_t Z);
