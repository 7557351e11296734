#include "world/grid_columns.h"

#include <algorithm>
#include <vector>

#include "platform/split_work.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Blocks small enough that the rows read and the columns written stay in cache together.
constexpr std::size_t kBlock = 64;

// The columns first..last - 1 of a layer, as every transpose here takes them.
struct Columns {
  std::size_t first;
  std::size_t last;
};

template <class From, class To, class Cell>
void Transpose_Rows(const From* from, To* to, std::size_t side, Columns c, Cell& cell, std::size_t rowsFrom,
                    std::size_t rowsTo) {
  for (std::size_t y0 = rowsFrom; y0 < rowsTo; y0 += kBlock) {
    const std::size_t y1 = std::min(rowsTo, y0 + kBlock);
    for (std::size_t x0 = c.first; x0 < c.last; x0 += kBlock) {
      const std::size_t x1 = std::min(c.last, x0 + kBlock);
      for (std::size_t x = x0; x < x1; ++x) {
        for (std::size_t y = y0; y < y1; ++y) to[x * side + y] = cell(from[x + side * y]);
      }
    }
  }
}

// The layer's rows cut into stretches of whole blocks, one part each, spread
// over the split's threads: the part of rows first..last - 1 writes only
// those places of every column, which no other part writes.
template <class Part>
void Split_Rows(std::size_t rows, Part&& part) {
  platform::Split_Range(rows, kBlock, part);
}

template <class From, class To, class Cell>
void Transpose(const From* from, To* to, std::size_t side, Columns c, Cell&& cell) {
  Split_Rows(side, [&](std::size_t first, std::size_t last) { Transpose_Rows(from, to, side, c, cell, first, last); });
}

// The cells of the columns c outside the squares whose columns are
// squares.first..squares.last - 1 and whose rows lie above wholeRows, cell by cell.
template <class From, class To, class Cell>
void Transpose_Edges(const From* from, To* to, std::size_t side, Columns c, Columns squares, std::size_t wholeRows,
                     Cell&& cell) {
  for (std::size_t y = 0; y < side; ++y) {
    const auto copy = [&](std::size_t x0, std::size_t x1) {
      for (std::size_t x = x0; x < x1; ++x) to[x * side + y] = cell(from[x + side * y]);
    };
    if (y < wholeRows && squares.first < squares.last) {
      copy(c.first, squares.first);
      copy(squares.last, c.last);
    } else {
      copy(c.first, c.last);
    }
  }
}

// The columns of c that whole squares of k x k cells cover: from the first
// multiple of k on, up to the last whole square of the layer.
Columns Squares_Of(Columns c, std::size_t side, std::size_t k) {
  const std::size_t first = (c.first + k - 1) / k * k;
  const std::size_t last = std::min(c.last / k * k, side - side % k);
  return first < last ? Columns{first, last} : Columns{c.first, c.first};
}

#if defined(__SSE2__)
// A 16 x 16 square of bytes in four rounds of interleaving and sixteen
// stores (cell by cell, the passes' copies of the layers cost them about as
// much as their walks). r holds the square's rows; they go out as its columns.
void Transpose_16(__m128i* r, std::uint8_t* to, std::size_t side) {
  // Each round interleaves rows i and i + 8 by twice the width of the last.
  __m128i t[16];
  for (int i = 0; i < 8; ++i) {
    t[2 * i] = _mm_unpacklo_epi8(r[i], r[i + 8]);
    t[2 * i + 1] = _mm_unpackhi_epi8(r[i], r[i + 8]);
  }
  for (int i = 0; i < 8; ++i) {
    r[2 * i] = _mm_unpacklo_epi8(t[i], t[i + 8]);
    r[2 * i + 1] = _mm_unpackhi_epi8(t[i], t[i + 8]);
  }
  for (int i = 0; i < 8; ++i) {
    t[2 * i] = _mm_unpacklo_epi8(r[i], r[i + 8]);
    t[2 * i + 1] = _mm_unpackhi_epi8(r[i], r[i + 8]);
  }
  for (int i = 0; i < 8; ++i) {
    r[2 * i] = _mm_unpacklo_epi8(t[i], t[i + 8]);
    r[2 * i + 1] = _mm_unpackhi_epi8(t[i], t[i + 8]);
  }
  for (int i = 0; i < 16; ++i)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + side * static_cast<std::size_t>(i)), r[i]);
}

// Whole 16 x 16 squares by vector, within the same cache-sized blocks; the
// strips left over at the right and bottom edges cell by cell. load(p)
// gives the 16 cells of a row from p on as bytes, as cell gives one.
template <class From, class Load, class Cell>
void Transpose_Squares(const From* from, std::uint8_t* to, std::size_t side, Columns c, Load&& load, Cell&& cell) {
  const std::size_t whole = side - side % 16;
  const Columns squares = Squares_Of(c, side, 16);
  if (squares.first < squares.last)
    Split_Rows(whole, [&](std::size_t rowsFrom, std::size_t rowsTo) {
      __m128i r[16];
      for (std::size_t y0 = rowsFrom; y0 < rowsTo; y0 += kBlock) {
        const std::size_t y1 = std::min(rowsTo, y0 + kBlock);
        for (std::size_t x0 = squares.first; x0 < squares.last; x0 += kBlock) {
          const std::size_t x1 = std::min(squares.last, x0 + kBlock);
          for (std::size_t x = x0; x < x1; x += 16) {
            for (std::size_t y = y0; y < y1; y += 16) {
              for (std::size_t i = 0; i < 16; ++i) r[i] = load(from + x + side * (y + i));
              Transpose_16(r, to + x * side + y, side);
            }
          }
        }
      }
    });
  Transpose_Edges(from, to, side, c, squares, whole, cell);
}
#endif

}  // namespace

void Transpose_Cells(const std::uint8_t* from, std::uint8_t* to, std::size_t side, std::size_t first,
                     std::size_t last) {
  const auto same = [](std::uint8_t v) { return v; };
  const Columns c{first, std::min(last, side)};
  if (c.first >= c.last) return;
#if defined(__SSE2__)
  Transpose_Squares(
      from, to, side, c, [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); },
      same);
#else
  Transpose(from, to, side, c, same);
#endif
}

void Transpose_Nonzero(const std::int32_t* from, std::uint8_t* to, std::size_t side, std::size_t first,
                       std::size_t last) {
  const auto mark = [](std::int32_t v) { return static_cast<std::uint8_t>(v != 0); };
  const Columns c{first, std::min(last, side)};
  if (c.first >= c.last) return;
#if defined(__SSE2__)
  Transpose_Squares(
      from, to, side, c,
      [](const std::int32_t* p) {
        // All ones where a cell is 0, narrowed to bytes; adding 1 gives 0 there and 1 elsewhere.
        const __m128i zero = _mm_setzero_si128();
        __m128i q[4];
        for (int k = 0; k < 4; ++k)
          q[k] = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4 * k)), zero);
        const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
        return _mm_add_epi8(bytes, _mm_set1_epi8(1));
      },
      mark);
#else
  Transpose(from, to, side, c, mark);
#endif
}

void Transpose_Tiles(const std::int16_t* from, std::int16_t* to, std::size_t side, std::size_t first,
                     std::size_t last) {
  const auto same = [](std::int16_t v) { return v; };
  const Columns c{first, std::min(last, side)};
  if (c.first >= c.last) return;
#if defined(__SSE2__)
  // 8 x 8 squares of tiles in three rounds of interleaving, as Transpose_16
  // does with bytes, within the same cache-sized blocks; the strips left
  // over at the edges tile by tile.
  const std::size_t whole = side - side % 8;
  const Columns squares = Squares_Of(c, side, 8);
  if (squares.first < squares.last)
    Split_Rows(whole, [&](std::size_t rowsFrom, std::size_t rowsTo) {
      for (std::size_t y0 = rowsFrom; y0 < rowsTo; y0 += kBlock) {
        const std::size_t y1 = std::min(rowsTo, y0 + kBlock);
        for (std::size_t x0 = squares.first; x0 < squares.last; x0 += kBlock) {
          const std::size_t x1 = std::min(squares.last, x0 + kBlock);
          for (std::size_t x = x0; x < x1; x += 8) {
            for (std::size_t y = y0; y < y1; y += 8) {
              __m128i r[8];
              __m128i t[8];
              for (std::size_t i = 0; i < 8; ++i)
                r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x + side * (y + i)));
              for (int round = 0; round < 3; ++round) {
                for (int i = 0; i < 4; ++i) {
                  t[2 * i] = _mm_unpacklo_epi16(r[i], r[i + 4]);
                  t[2 * i + 1] = _mm_unpackhi_epi16(r[i], r[i + 4]);
                }
                for (int i = 0; i < 8; ++i) r[i] = t[i];
              }
              for (std::size_t i = 0; i < 8; ++i)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + (x + i) * side + y), r[i]);
            }
          }
        }
      }
    });
  Transpose_Edges(from, to, side, c, squares, whole, same);
#else
  Transpose(from, to, side, c, same);
#endif
}

std::uint8_t* Column_Scratch(int k, std::size_t cells) {
  static std::vector<std::uint8_t> blocks[kColumnScratch];
  std::vector<std::uint8_t>& block = blocks[k];
  if (block.size() < cells) block.resize(cells);
  return block.data();
}

void Prepare_Column_Scratch(std::size_t cells) {
  // A vector grows zero-filled, which touches every page it takes.
  for (int k = 0; k < kColumnScratch; ++k) Column_Scratch(k, cells);
  for (int k = 0; k < kColumnTileScratch; ++k) Column_Tile_Scratch(k, cells);
}

std::int16_t* Column_Tile_Scratch(int k, std::size_t cells) {
  static std::vector<std::int16_t> blocks[kColumnTileScratch];
  std::vector<std::int16_t>& block = blocks[k];
  if (block.size() < cells) block.resize(cells);
  return block.data();
}
