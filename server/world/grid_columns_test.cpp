#include "world/grid_columns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Sides below, at and across the 8-cell blocks, the 16-cell squares and the
// 64-cell tiles, with and without strips left over at the edges.
TEST(GridColumns, EveryCellGoesToItsColumnAndBack) {
  for (const std::size_t side : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 33u, 63u, 64u, 65u, 130u, 161u}) {
    SCOPED_TRACE(side);
    std::vector<std::uint8_t> rows(side * side);
    std::vector<std::int32_t> items(side * side);
    std::vector<std::int16_t> tiles(side * side);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i] = static_cast<std::uint8_t>(i * 37 + i / side);
      // Negative tiles too, and both bytes of each tile differing from cell to cell.
      tiles[i] = static_cast<std::int16_t>(static_cast<int>(i * 2713 + i / side) % 65536 - 32768);
      items[i] = i % 3 == 0 ? 0 : static_cast<std::int32_t>(i * 1000);
    }
    std::vector<std::uint8_t> columns(side * side), back(side * side), marks(side * side);
    Transpose_Cells(rows.data(), columns.data(), side);
    Transpose_Cells(columns.data(), back.data(), side);
    Transpose_Nonzero(items.data(), marks.data(), side);
    std::vector<std::int16_t> tileColumns(side * side), tilesBack(side * side);
    Transpose_Tiles(tiles.data(), tileColumns.data(), side);
    Transpose_Tiles(tileColumns.data(), tilesBack.data(), side);
    for (std::size_t x = 0; x < side; ++x) {
      for (std::size_t y = 0; y < side; ++y) {
        ASSERT_EQ(columns[x * side + y], rows[x + side * y]) << x << ", " << y;
        ASSERT_EQ(marks[x * side + y], items[x + side * y] != 0 ? 1 : 0) << x << ", " << y;
        ASSERT_EQ(tileColumns[x * side + y], tiles[x + side * y]) << x << ", " << y;
      }
    }
    EXPECT_EQ(back, rows);
    EXPECT_EQ(tilesBack, tiles);
  }
}

}  // namespace
