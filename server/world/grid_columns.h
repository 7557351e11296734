// Column-major copies of the square layers. The world's passes step their
// cells column by column (x, then y), the order their draws and their
// neighbours' shares have always followed, while the layers keep x fastest;
// a pass that reads a column-major copy walks memory in order instead of a
// row apart at every cell.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/split_work.h"

// to[x * side + y] = from[x + side * y] for every cell of a side x side layer
// (and, being its own inverse, back again); with first and last, for the
// columns first..last - 1 alone (x from first to last - 1, every y), as a
// pass that hands the loop back copies a layer in runs of columns: only the
// cells of those columns are read or written.
void Transpose_Cells(const std::uint8_t* from, std::uint8_t* to, std::size_t side, std::size_t first = 0,
                     std::size_t last = SIZE_MAX);
// The same for a layer of tiles.
void Transpose_Tiles(const std::int16_t* from, std::int16_t* to, std::size_t side, std::size_t first = 0,
                     std::size_t last = SIZE_MAX);
// to[x * side + y] = 1 where from[x + side * y] is not 0, else 0.
void Transpose_Nonzero(const std::int32_t* from, std::uint8_t* to, std::size_t side, std::size_t first = 0,
                       std::size_t last = SIZE_MAX);

// Scratch block number k (0..kColumnScratch - 1) of at least cells bytes,
// shared by all the passes: a pass never runs inside another, so each may
// use every block while it runs, and none keeps one past its end.
inline constexpr int kColumnScratch = 5;
std::uint8_t* Column_Scratch(int k, std::size_t cells);
// The same for blocks of tiles (k from 0 to kColumnTileScratch - 1), of at least cells tiles.
inline constexpr int kColumnTileScratch = 2;
std::int16_t* Column_Tile_Scratch(int k, std::size_t cells);
// Every scratch block at least cells long, its pages touched: so that the
// first tick after a start or a load takes no fresh memory on the loop.
void Prepare_Column_Scratch(std::size_t cells);

// f(x, y) for the columns from..to of every row (none where to < from), in
// blocks of rows small enough that each column's stretch stays in cache,
// stretches of rows on the split's threads: f writes only the cells it is
// given. A pass that hands the loop back brings the columns it walked since
// the last hand-back from its copies to the layers this way, and reads again
// those a handler may have changed.
template <class F>
void For_Columns(std::size_t side, int from, int to, F&& f) {
  if (to < from || from < 0) return;
  const auto x0 = static_cast<std::size_t>(from);
  const auto x1 = static_cast<std::size_t>(to);
  platform::Split_Range(side, 64, [&](std::size_t first, std::size_t last) {
    for (std::size_t y0 = first; y0 < last; y0 += 64) {
      const std::size_t y1 = std::min(last, y0 + 64);
      for (std::size_t x = x0; x <= x1; ++x) {
        for (std::size_t y = y0; y < y1; ++y) f(x, y);
      }
    }
  });
}
