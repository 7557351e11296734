// Column-major copies of the square layers. The world's passes step their
// cells column by column (x, then y), the order their draws and their
// neighbours' shares have always followed, while the layers keep x fastest;
// a pass that reads a column-major copy walks memory in order instead of a
// row apart at every cell.
#pragma once

#include <cstddef>
#include <cstdint>

// to[x * side + y] = from[x + side * y] for every cell of a side x side layer
// (and, being its own inverse, back again).
void Transpose_Cells(const std::uint8_t* from, std::uint8_t* to, std::size_t side);
// The same for a layer of tiles.
void Transpose_Tiles(const std::int16_t* from, std::int16_t* to, std::size_t side);
// to[x * side + y] = 1 where from[x + side * y] is not 0, else 0.
void Transpose_Nonzero(const std::int32_t* from, std::uint8_t* to, std::size_t side);

// Scratch block number k (0..kColumnScratch - 1) of at least cells bytes,
// shared by all the passes: a pass never runs inside another, so each may
// use every block while it runs, and none keeps one past its end.
inline constexpr int kColumnScratch = 5;
std::uint8_t* Column_Scratch(int k, std::size_t cells);
// The same for blocks of tiles (k from 0 to kColumnTileScratch - 1), of at least cells tiles.
inline constexpr int kColumnTileScratch = 2;
std::int16_t* Column_Tile_Scratch(int k, std::size_t cells);
