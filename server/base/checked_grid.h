// A checked 2-D or 3-D grid (the map layers and the like). Each dimension is
// an inclusive index range such as 0..N. The cells are one contiguous block
// in the order the raw grid files hold them: the first index varies fastest,
// then the second, then the third, as the original's column-major arrays were
// laid out. An index out of range, or the wrong number of indexes, raises
// Subscript out of range.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "base/errors.h"

struct IndexRange {
  int First = 0;
  int Last = -1;  // inclusive; Last = First - 1 is an empty range
  long long Count() const { return static_cast<long long>(Last) - First + 1; }
};

template <class T>
class CheckedGrid {
  static_assert(!std::is_same_v<T, bool>, "vector<bool> is not contiguous; use std::uint8_t");

 public:
  CheckedGrid() = default;  // no cells until Redim
  CheckedGrid(IndexRange x, IndexRange y) { Redim(x, y); }
  CheckedGrid(IndexRange x, IndexRange y, IndexRange z) { Redim(x, y, z); }
  CheckedGrid(const CheckedGrid&) = default;
  CheckedGrid(CheckedGrid&&) noexcept = default;
  // A grid given another's cells counts it as a write of every cell: the
  // count never goes back, so a watcher never takes it for no change.
  CheckedGrid& operator=(const CheckedGrid& other) {
    if (this != &other) Take(other, other.cells_);
    return *this;
  }
  CheckedGrid& operator=(CheckedGrid&& other) noexcept {
    if (this != &other) Take(other, std::move(other.cells_));
    return *this;
  }

  // New shape; every cell starts fresh (the original never kept a grid's
  // contents across a change of its shape).
  void Redim(IndexRange x, IndexRange y) { Shape(2, x, y, {0, 0}); }
  void Redim(IndexRange x, IndexRange y, IndexRange z) { Shape(3, x, y, z); }

  int Dimensions() const { return dims_; }
  IndexRange Range(int dimension) const {  // 1-based, as the original's bounds were asked
    if (dimension < 1 || dimension > dims_) RaiseError(ErrorKind::SubscriptOutOfRange);
    return range_[dimension - 1];
  }

  T& at(int x, int y) {
    ++writes_;
    T& cell = cells_[Offset(2, x, y, 0)];
    Touch(x);
    return cell;
  }
  const T& at(int x, int y) const { return cells_[Offset(2, x, y, 0)]; }
  T& at(int x, int y, int z) {
    ++writes_;
    T& cell = cells_[Offset(3, x, y, z)];
    Touch(x);
    return cell;
  }
  const T& at(int x, int y, int z) const { return cells_[Offset(3, x, y, z)]; }
  T& operator()(int x, int y) { return at(x, y); }
  const T& operator()(int x, int y) const { return at(x, y); }
  T& operator()(int x, int y, int z) { return at(x, y, z); }
  const T& operator()(int x, int y, int z) const { return at(x, y, z); }

  // All cells in file order.
  std::span<T> Cells() {
    ++writes_;
    Touch_All();
    return cells_;
  }
  std::span<const T> Cells() const { return cells_; }

  // The whole grid as the bytes of its file, for grids of plain numbers only:
  // records with several fields go through ByteWriter field by field instead.
  std::span<std::uint8_t> RawBytes() {
    static_assert(std::is_arithmetic_v<T> && std::endian::native == std::endian::little);
    ++writes_;
    Touch_All();
    return {reinterpret_cast<std::uint8_t*>(cells_.data()), cells_.size() * sizeof(T)};
  }
  std::span<const std::uint8_t> RawBytes() const {
    static_assert(std::is_arithmetic_v<T> && std::endian::native == std::endian::little);
    return {reinterpret_cast<const std::uint8_t*>(cells_.data()), cells_.size() * sizeof(T)};
  }

  // Moves on every way in to change a cell (a write, a reference or span that
  // may be written through) and on every new shape: a walk that keeps copies
  // of a grid while the loop runs other work meanwhile tells by it whether it
  // must read the grid again. Reads through a const grid leave it.
  std::uint64_t Writes() const { return writes_; }

  // Which columns (values of the first index) those ways in may have
  // reached since Clear_Touched, in kTouchBands stretches of equal width:
  // a walk that hands the loop back reads again only those stretches of
  // its copies, not the whole grid, after a handler wrote a few cells.
  // Clearing it counts as no write.
  static constexpr int kTouchBands = 256;
  using Touched_Bands = std::array<std::uint64_t, kTouchBands / 64>;  // bit b of word b / 64: stretch b
  void Clear_Touched() { touched_ = {}; }
  const Touched_Bands& Touched() const { return touched_; }
  // Columns in each stretch: the first stretch starts at the first index's First.
  int Band_Width() const { return 1 << shift_; }

 private:
  void Take(const CheckedGrid& shape, std::vector<T> cells) {
    cells_ = std::move(cells);
    dims_ = shape.dims_;
    std::copy(std::begin(shape.range_), std::end(shape.range_), std::begin(range_));
    shift_ = shape.shift_;
    writes_ = std::max(writes_, shape.writes_) + 1;
    Touch_All();
  }

  void Touch(int x) {
    // x was checked against its range by Offset.
    const auto band = static_cast<unsigned>(x - range_[0].First) >> shift_;
    touched_[band >> 6] |= std::uint64_t{1} << (band & 63);
  }
  void Touch_All() { touched_.fill(~std::uint64_t{0}); }

  void Shape(int dims, IndexRange x, IndexRange y, IndexRange z) {
    ++writes_;
    Touch_All();
    std::size_t cells = 1;
    for (const IndexRange& r : {x, y, z}) {
      if (r.Count() < 0) RaiseError(ErrorKind::SubscriptOutOfRange);
      // A shape read from a file must not wrap round to a small block.
      if (__builtin_mul_overflow(cells, static_cast<std::size_t>(r.Count()), &cells)) throw std::bad_alloc();
    }
    std::vector<T> fresh(cells);
    cells_.swap(fresh);
    dims_ = dims;
    shift_ = 0;
    while ((std::max(x.Count(), 1LL) - 1) >> shift_ >= kTouchBands) ++shift_;
    range_[0] = x;
    range_[1] = y;
    range_[2] = z;
  }

  std::size_t Offset(int dims, int x, int y, int z) const {
    if (dims != dims_) RaiseError(ErrorKind::SubscriptOutOfRange);
    const int at[3] = {x, y, z};
    std::size_t offset = 0;
    for (int d = dims_ - 1; d >= 0; --d) {
      if (at[d] < range_[d].First || at[d] > range_[d].Last) RaiseError(ErrorKind::SubscriptOutOfRange);
      const long long step = static_cast<long long>(at[d]) - range_[d].First;
      offset = offset * static_cast<std::size_t>(range_[d].Count()) + static_cast<std::size_t>(step);
    }
    return offset;
  }

  int dims_ = 0;
  IndexRange range_[3];
  std::vector<T> cells_;
  std::uint64_t writes_ = 0;
  int shift_ = 0;  // a column's stretch: (x - First) >> shift_
  Touched_Bands touched_{};
};
