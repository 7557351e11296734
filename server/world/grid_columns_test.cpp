#include "world/grid_columns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "world/grid_marks.h"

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

// A run of columns, aligned to the squares or not, at the edges or inside:
// exactly those columns are copied, every other cell of the copy is left.
TEST(GridColumns, ARunOfColumnsCopiesThoseColumnsAlone) {
  struct Case {
    std::size_t side, first, last;
  } cases[] = {{161, 0, 64}, {161, 64, 128}, {161, 128, 161}, {161, 5, 37}, {161, 150, 200},
               {33, 0, 33},  {33, 17, 18},   {7, 2, 5},       {130, 3, 3},  {2001, 1984, 2001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.side << " " << c.first << ".." << c.last);
    const std::size_t side = c.side;
    std::vector<std::uint8_t> rows(side * side);
    std::vector<std::int32_t> items(side * side);
    std::vector<std::int16_t> tiles(side * side);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i] = static_cast<std::uint8_t>(i * 37 + i / side + 1);
      tiles[i] = static_cast<std::int16_t>(static_cast<int>(i * 2713 + i / side) % 65536 - 32768);
      items[i] = i % 3 == 0 ? 0 : static_cast<std::int32_t>(i * 1000);
    }
    constexpr std::uint8_t kLeft = 0xEE;
    constexpr std::int16_t kLeftTile = 12345;
    std::vector<std::uint8_t> columns(side * side, kLeft), marks(side * side, kLeft);
    std::vector<std::int16_t> tileColumns(side * side, kLeftTile);
    Transpose_Cells(rows.data(), columns.data(), side, c.first, c.last);
    Transpose_Nonzero(items.data(), marks.data(), side, c.first, c.last);
    Transpose_Tiles(tiles.data(), tileColumns.data(), side, c.first, c.last);
    for (std::size_t x = 0; x < side; ++x) {
      const bool in = x >= c.first && x < c.last;
      for (std::size_t y = 0; y < side; ++y) {
        const std::size_t to = x * side + y, from = x + side * y;
        ASSERT_EQ(columns[to], in ? rows[from] : kLeft) << x << ", " << y;
        ASSERT_EQ(marks[to], in ? (items[from] != 0 ? 1 : 0) : kLeft) << x << ", " << y;
        ASSERT_EQ(tileColumns[to], in ? tiles[from] : kLeftTile) << x << ", " << y;
      }
    }
  }
}

// After a hand-back a pass reads again the columns from where its walk goes
// on, in the stretches a handler reached: every such column, whole, and
// nothing behind the walk or in a stretch nobody reached.
TEST(GridMarks, OnlyTheReachedStretchesAheadOfTheWalkAreReadAgain) {
  const std::size_t side = 300;  // 300 columns: stretches of 2
  CheckedGrid<std::uint8_t> grid({0, 299}, {0, 299});
  const Grid_Mark before = Mark_Of(grid);
  Clear_Touched(grid);
  grid(5, 7) = 1;      // behind the walk
  grid(101, 0) = 1;    // the stretch of 100 and 101, where the walk goes on
  grid(299, 299) = 1;  // the last stretch
  const Grid_Mark after = Mark_Of(grid);
  EXPECT_FALSE(after == before);
  // f runs on the split's threads, each on cells of its own.
  const auto visited = [](const Grid_Mark& mark, std::size_t side, int from, int to) {
    std::vector<std::uint8_t> seen(side * side, 0);
    For_Touched_Columns(mark, side, from, to, [&](std::size_t x, std::size_t y) { ++seen[x * side + y]; });
    std::set<std::size_t> columns;
    for (std::size_t x = 0; x < side; ++x) {
      std::size_t whole = 0;
      for (std::size_t y = 0; y < side; ++y) whole += seen[x * side + y] == 1 ? 1 : 0;
      if (whole == side)
        columns.insert(x);
      else
        EXPECT_EQ(whole, 0u) << "column " << x << " read in part or twice";
    }
    return columns;
  };
  EXPECT_EQ(visited(after, side, 101, 299), (std::set<std::size_t>{101, 298, 299}));
  // A mark of a grid whose columns do not start at 0 reaches them all.
  CheckedGrid<std::uint8_t> shifted({1, 4}, {1, 4});
  Clear_Touched(shifted);
  EXPECT_EQ(visited(Mark_Of(shifted), 4, 0, 3).size(), 4u);
}

}  // namespace
