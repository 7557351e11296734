// A fixed array with the index range the records were designed with (Skill
// 0..50, Inventory 1..50, KnownSpells 1..300), so code indexes it as the
// stored layout is described. Access through () or at() is checked and
// raises Subscript out of range; [] is for indexes the caller just bounded.
#pragma once

#include <array>
#include <cstddef>

#include "base/errors.h"

template <class T, int Lo, int Hi>
struct BoundedArray {
  static_assert(Hi >= Lo);
  static constexpr int Lower = Lo;
  static constexpr int Upper = Hi;
  static constexpr std::size_t Count = static_cast<std::size_t>(Hi - Lo + 1);

  std::array<T, Count> items{};

  T& at(int i) {
    if (i < Lo || i > Hi) RaiseError(ErrorKind::SubscriptOutOfRange);
    return items[static_cast<std::size_t>(i - Lo)];
  }
  const T& at(int i) const {
    if (i < Lo || i > Hi) RaiseError(ErrorKind::SubscriptOutOfRange);
    return items[static_cast<std::size_t>(i - Lo)];
  }
  T& operator()(int i) { return at(i); }
  const T& operator()(int i) const { return at(i); }
  T& operator[](int i) { return items[static_cast<std::size_t>(i - Lo)]; }
  const T& operator[](int i) const { return items[static_cast<std::size_t>(i - Lo)]; }

  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

  bool operator==(const BoundedArray&) const = default;
};
