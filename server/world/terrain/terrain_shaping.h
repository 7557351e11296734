// Raising and lowering ground for the terrain generator. The generator moves
// millions of cells on a large map, so it works on the elevation layer as one
// flat block with the playable-map test inlined; the rules are those of
// Raise_Map and Lower_Map (step 1, no tile updates, lowering with cascade),
// and the result is the same cell for cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

class Shaper {
 public:
  // Works on Elevation_Map as sized now, with MAXELEVATION as set now.
  Shaper();

  int Height(int x, int y) const { return cells_[At(x, y)]; }
  // Raise_Map(x, y, count, 1, 0).
  void Raise(int x, int y, int count);
  // Lower_Map(x, y, count, 1, 0, -1).
  void Lower(int x, int y, int count);

 private:
  std::size_t At(int x, int y) const { return static_cast<std::size_t>(x) + side_ * static_cast<std::size_t>(y); }
  bool Playable(int x, int y) const { return x >= 1 && x <= n_ - 1 && y >= 1 && y <= n_ - 1; }
  void Raise(int x, int y, int count, int& step);
  void Lower(int x, int y, int count, int& step);
  template <class Wants, class Beats>
  std::pair<int, int> First_Neighbour(int x, int y, int h, Wants wants, Beats beats) const;

  int n_;
  std::size_t side_;
  int maxElevation_;
  std::uint8_t* cells_;
};
