// What a pass that keeps copies of a grid must know of it across a hand-back
// of the tick: whether anything may have written it (its count of writable
// accesses moved), and whether its cells moved or changed in number.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/checked_grid.h"

struct Grid_Mark {
  std::uint64_t writes = 0;
  const void* data = nullptr;
  std::size_t size = 0;
  bool operator==(const Grid_Mark&) const = default;
};

// Taken through the grid's read-only side, which leaves the count as it is.
template <class T>
Grid_Mark Mark_Of(const CheckedGrid<T>& grid) {
  return {grid.Writes(), grid.Cells().data(), grid.Cells().size()};
}
