// A global table of records handled by index, with the original's bounds: a
// lower bound (0 or 1, fixed at construction) and an upper bound that grows
// and shrinks. Every access is checked; an index out of range raises
// Subscript out of range. Records live in a deque, so growing or shrinking at
// the end never moves the records that stay.
#pragma once

#include <climits>
#include <cstddef>
#include <deque>

#include "base/errors.h"

template <class T>
class CheckedTable {
 public:
  // An empty table: Upper() is lower - 1.
  explicit CheckedTable(int lower = 1) : lower_(lower) {}
  CheckedTable(int lower, int upper) : lower_(lower) { Redim(upper, false); }

  int Lower() const { return lower_; }
  int Upper() const { return lower_ + Count() - 1; }
  int Count() const { return static_cast<int>(rows_.size()); }

  T& at(int i) { return rows_[Offset(i)]; }
  const T& at(int i) const { return rows_[Offset(i)]; }
  T& operator()(int i) { return at(i); }
  const T& operator()(int i) const { return at(i); }

  // Adds step fresh records at the end.
  void Grow(int step) { Resize(static_cast<long long>(Count()) + step, true); }

  // New upper bound (lower - 1 empties the table). With preserve the records
  // up to the new bound keep their contents and addresses; without it every
  // record starts fresh.
  void Redim(int new_upper, bool preserve) { Resize(static_cast<long long>(new_upper) - lower_ + 1, preserve); }

  auto begin() { return rows_.begin(); }
  auto end() { return rows_.end(); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  std::size_t Offset(int i) const {
    if (i < lower_ || i > Upper()) RaiseError(ErrorKind::SubscriptOutOfRange);
    return static_cast<std::size_t>(i - lower_);
  }

  void Resize(long long count, bool preserve) {
    if (count < 0) RaiseError(ErrorKind::SubscriptOutOfRange);
    if (lower_ + count - 1 > INT_MAX) RaiseError(ErrorKind::Overflow);  // Upper() must stay an int
    if (!preserve) {
      for (T& row : rows_) row = T{};
    }
    rows_.resize(static_cast<std::size_t>(count));
  }

  int lower_;
  std::deque<T> rows_;
};
