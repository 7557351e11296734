/*
 * Walks the cells on a line between two map points and decides from them whether sight passes.
 * Walk_Sight_Line hands each cell between the ends to a callback, which can stop the walk.
 * modMisc_Open_Sight_Line supplies a callback that tests items, presence and dug ground, and notes
 * profile-bonus items next to an end.
 */
#include "world/view/sight_line.h"

#include <algorithm>
#include <cstdlib>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/misc/misc_geometry.h"
#include "items/map/item_cell_tests.h"
#include "world/world_maps.h"

namespace {

// Nearest whole number, halves to even, of a single-precision step along the line.
int Near(float v) { return CInt16(v); }

}  // namespace

bool Walk_Sight_Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                     const std::function<bool(const SightCell&)>& visit) {
  const int xmin = std::min(x1, x2), xmax = std::max(x1, x2);
  const int ymin = std::min(y1, y2), ymax = std::max(y1, y2);
  auto isEnd = [&](int x, int y) { return (x == x1 && y == y1) || (x == x2 && y == y2); };

  if (x1 == x2 || y1 == y2) {
    // A straight line: only the cell next to the second point counts for the bonus.
    const bool vertical = x1 == x2;
    const int from = vertical ? ymin : xmin, to = vertical ? ymax : xmax;
    for (int v = from; v <= to; ++v) {
      const int x = vertical ? x1 : v, y = vertical ? v : y1;
      if (isEnd(x, y)) continue;
      const bool beside = std::abs(vertical ? y - y2 : x - x2) == 1;
      if (!visit({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), beside})) return false;
    }
    return true;
  }

  // The slope is computed in double but kept as float, so each step rounds a single-precision
  // product. From (0, 0) to (8, 4), slope 0.5 gives y offsets 0, 1, 2, 2, 2, 3, 4 for d = 1..7.
  const float slope = static_cast<float>(static_cast<double>(y1 - y2) / (x1 - x2));
  // The longer axis advances one cell per step; at exactly 45 degrees the walk runs along y.
  const bool flat = std::abs(y1 - y2) < std::abs(x1 - x2);
  const int length = flat ? xmax - xmin : ymax - ymin;
  for (int d = 0; d <= length; ++d) {
    int x, y;
    if (flat) {
      x = xmin + d;
      // d always runs from xmin, so a positive slope climbs from ymin and a negative one falls
      // from ymax: (10, 12) to (13, 10) gives 12 + round(-0.67) = 11, then 11.
      y = (slope > 0 ? ymin : ymax) + Near(static_cast<float>(d) * slope);
    } else {
      y = ymin + d;
      x = (slope > 0 ? xmin : xmax) + Near(static_cast<float>(d) / slope);
    }
    if (isEnd(x, y)) continue;
    // On sloped lines both the first and the last visited step are marked, one next to each end.
    const bool beside = d == 1 || d == length - 1;
    if (!visit({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), beside})) return false;
  }
  return true;
}

std::int16_t modMisc_Open_Sight_Line(std::int16_t x1, std::int16_t y1, std::int16_t level1, std::int16_t x2,
                                     std::int16_t y2, std::int16_t level2, std::int16_t& profileBonus) {
  return Guard<std::int16_t>("modMisc_Open_Sight_Line", 0, [&]() -> std::int16_t {
    // These cases return before any map access.
    if (modMisc_Dist(x1, y1, x2, y2) <= 1 || level1 != level2) return -1;
    const std::int16_t level = level1;
    const bool open = Walk_Sight_Line(x1, y1, x2, y2, [&](const SightCell& c) {
      if (modItem_Open_Sight(c.X, c.Y, level, -1) == 0) return false;
      // Set before the test for someone standing there, so a blocked line may still carry it.
      if (c.BesideEnd && modItem_Profile_Bonus(c.X, c.Y, level) != 0) profileBonus = -1;
      if (Presence_Map.at(c.X, c.Y, level) >= 1) return false;
      // Underground only dug cells are open.
      return level == 0 || Grass_Map.at(c.X, c.Y, level) != 0;
    });
    return open ? -1 : 0;
  });
}
