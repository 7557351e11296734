#include "world/terrain/terrain_shaping.h"

#include <utility>

#include "base/errors.h"
#include "core/settings/settings.h"
#include "world/world_maps.h"

namespace {
constexpr int kCeiling = 200;
}  // namespace

Shaper::Shaper()
    : n_(Settings.MAPSIZE),
      side_(static_cast<std::size_t>(Settings.MAPSIZE) + 1),
      maxElevation_(Settings.MAXELEVATION),
      cells_(Elevation_Map.Cells().data()) {
  // The block must be the whole layer, x fastest.
  if (Elevation_Map.Cells().size() != side_ * side_) RaiseError(ErrorKind::SubscriptOutOfRange);
}

void Shaper::Raise(int x, int y, int count) {
  int step = 1;
  Raise(x, y, count, step);
}

void Shaper::Lower(int x, int y, int count) {
  int step = 1;
  Lower(x, y, count, step);
}

// The neighbour on the playable map that takes the work first: of those that
// pass wants, the one that beats every earlier pick (starting from the cell's
// own height); the cell itself when none does.
template <class Wants, class Beats>
std::pair<int, int> Shaper::First_Neighbour(int x, int y, int h, Wants wants, Beats beats) const {
  int bx = x;
  int by = y;
  int best = h;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      const int nx = x + dx;
      const int ny = y + dy;
      if (!Playable(nx, ny)) continue;
      const int nh = cells_[At(nx, ny)];
      if (wants(nh) && beats(nh, best)) {
        bx = nx;
        by = ny;
        best = nh;
      }
    }
  }
  return {bx, by};
}

void Shaper::Raise(int x, int y, int count, int& step) {
  // Every caller bounds (x, y) to the grid; the neighbours are tested here.
  const std::size_t self = At(x, y);
  for (int rep = 0; rep < count; ++rep) {
    const int h = cells_[self];
    if (h >= maxElevation_) return;
    const int target = h + step;
    const auto [bx, by] = First_Neighbour(
        x, y, h, [&](int nh) { return nh + 1 < target; }, [](int nh, int best) { return nh < best; });
    if (bx != x || by != y) {
      Raise(bx, by, 1, step);
      continue;
    }
    if (h + step > kCeiling) step = kCeiling - h;
    cells_[self] = static_cast<std::uint8_t>(h + step);
  }
}

void Shaper::Lower(int x, int y, int count, int& step) {
  const std::size_t self = At(x, y);
  for (int rep = 0; rep < count; ++rep) {
    const int h = cells_[self];
    const int target = h - step;
    const auto [bx, by] = First_Neighbour(
        x, y, h, [&](int nh) { return nh - 1 > target; }, [](int nh, int best) { return nh > best; });
    if (bx != x || by != y) {
      Lower(bx, by, 1, step);
      continue;
    }
    if (h - step < 0) step = h;
    cells_[self] = static_cast<std::uint8_t>(h - step);
  }
}
