// What a pass that keeps copies of a grid must know of it across a hand-back
// of the tick: whether anything may have written it (its count of writable
// accesses moved), whether its cells moved or changed in number, and which
// stretches of its columns the handlers reached, so that only those are read
// again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/checked_grid.h"
#include "world/grid_columns.h"

struct Grid_Mark {
  std::uint64_t writes = 0;
  const void* data = nullptr;
  std::size_t size = 0;
  // The grid's Touched() and Band_Width() when the mark was taken (a first
  // index starting at 0 assumed; every stretch where it does not).
  CheckedGrid<std::uint8_t>::Touched_Bands bands{};
  int bandWidth = 1;
  // Whether anything may have changed: the count, the place and the size.
  bool operator==(const Grid_Mark& o) const { return writes == o.writes && data == o.data && size == o.size; }
};

// Taken through the grid's read-only side, which leaves the count as it is.
template <class T>
Grid_Mark Mark_Of(const CheckedGrid<T>& grid) {
  Grid_Mark mark{grid.Writes(), grid.Cells().data(), grid.Cells().size(), grid.Touched(), grid.Band_Width()};
  if (grid.Dimensions() == 0 || grid.Range(1).First != 0) mark.bands.fill(~std::uint64_t{0});
  return mark;
}

// Forgets which columns of each grid were reached: called right before a
// hand-back (after the marks before it are taken), so that the marks after
// it tell what the handlers reached. No write is counted.
template <class... Grids>
void Clear_Touched(Grids&... grids) {
  (grids.Clear_Touched(), ...);
}

// For_Columns over the columns from..to that lie in the stretches the mark
// found reached: after a hand-back a pass reads again only where a handler
// may have written, not the whole grid.
template <class F>
void For_Touched_Columns(const Grid_Mark& mark, std::size_t side, int from, int to, F&& f) {
  constexpr int kBands = CheckedGrid<std::uint8_t>::kTouchBands;
  const auto touched = [&](int b) { return ((mark.bands[static_cast<std::size_t>(b) >> 6] >> (b & 63)) & 1U) != 0; };
  const int width = mark.bandWidth;
  int band = std::max(from, 0) / width;
  while (band < kBands && band * width <= to) {
    if (!touched(band)) {
      ++band;
      continue;
    }
    const int first = band;
    while (band < kBands && touched(band)) ++band;
    For_Columns(side, std::max(from, first * width), std::min(to, band * width - 1), f);
  }
}
