#include "world/grid_columns.h"

#include <algorithm>
#include <vector>

namespace {

// Blocks small enough that the rows read and the columns written stay in cache together.
constexpr std::size_t kBlock = 64;

template <class From, class Cell>
void Transpose(const From* from, std::uint8_t* to, std::size_t side, Cell&& cell) {
  for (std::size_t y0 = 0; y0 < side; y0 += kBlock) {
    const std::size_t y1 = std::min(side, y0 + kBlock);
    for (std::size_t x0 = 0; x0 < side; x0 += kBlock) {
      const std::size_t x1 = std::min(side, x0 + kBlock);
      for (std::size_t x = x0; x < x1; ++x) {
        for (std::size_t y = y0; y < y1; ++y) to[x * side + y] = cell(from[x + side * y]);
      }
    }
  }
}

}  // namespace

void Transpose_Cells(const std::uint8_t* from, std::uint8_t* to, std::size_t side) {
  Transpose(from, to, side, [](std::uint8_t v) { return v; });
}

void Transpose_Nonzero(const std::int32_t* from, std::uint8_t* to, std::size_t side) {
  Transpose(from, to, side, [](std::int32_t v) { return static_cast<std::uint8_t>(v != 0); });
}

std::uint8_t* Column_Scratch(int k, std::size_t cells) {
  static std::vector<std::uint8_t> blocks[kColumnScratch];
  std::vector<std::uint8_t>& block = blocks[k];
  if (block.size() < cells) block.resize(cells);
  return block.data();
}
