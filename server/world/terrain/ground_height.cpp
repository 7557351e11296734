/*
 * Moves ground up or down one unit per repetition, handing each unit on to a neighbour that lies
 * too far below (raising) or above (lowering) until it rests. The caller's step is cut at the
 * height limits, and on request the tiles around a changed cell are redrawn.
 */
#include "world/terrain/ground_height.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "world/terrain/background_tiles.h"
#include "world/world_maps.h"

namespace {

constexpr int kCeiling = 200;

void Update_Corner_Cells(std::int16_t x, std::int16_t y) {
  const auto x1 = static_cast<std::int16_t>(x - 1);
  const auto y1 = static_cast<std::int16_t>(y - 1);
  Update_Background_Map(x, y, 0);
  Update_Background_Map(x1, y, 0);
  Update_Background_Map(x1, y1, 0);
  Update_Background_Map(x, y1, 0);
}

// Reads the byte height as int, so sums such as height + step are not cut to a byte before the
// checks.
int Height(int x, int y) { return Elevation_Map(x, y); }

}  // namespace

void Raise_Map(std::int16_t x, std::int16_t y, std::int16_t count, std::int16_t& step, std::int16_t update) {
  GuardWith(FixedLine("Error: Raise_Map"), [&] {
    for (int rep = 0; rep < count; ++rep) {
      // This return ends the whole call, not only this repetition, so the remaining counts add
      // nothing.
      if (Height(x, y) >= Settings.MAXELEVATION) return;
      const int target = Height(x, y) + step;
      int bx = x;
      int by = y;
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx == 0 && dy == 0) continue;
          const int nx = x + dx;
          const int ny = y + dy;
          if (!Map_Check(static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny), 0)) continue;
          // A neighbour qualifies only if it lies below both target - 1 and the cell itself; the
          // lowest wins and a tie keeps the first in scan order. Example: cell 100, neighbour 98,
          // step 1: target 101, 99 < 101, so the unit rolls there.
          if (Height(nx, ny) + 1 < target && Height(nx, ny) < Height(bx, by)) {
            bx = nx;
            by = ny;
          }
        }
      }
      if (bx != x || by != y) {
        // Heights strictly fall along the roll, so the recursion ends; step is shared by
        // reference, so a cut made further down the chain holds for the rest.
        Raise_Map(static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by), 1, step, update);
        continue;
      }
      if (Height(x, y) + step > kCeiling) step = static_cast<std::int16_t>(kCeiling - Height(x, y));
      Elevation_Map(x, y) = CByte(Height(x, y) + step);
      if (update) Update_Corner_Cells(x, y);
    }
  });
}

void Lower_Map(std::int16_t x, std::int16_t y, std::int16_t count, std::int16_t& step, std::int16_t update,
               std::int16_t cascade) {
  GuardWith(FixedLine("Error: Lower_Map"), [&] {
    for (int rep = 0; rep < count; ++rep) {
      const int target = Height(x, y) - step;
      int bx = x;
      int by = y;
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx == 0 && dy == 0) continue;
          const int nx = x + dx;
          const int ny = y + dy;
          if (!Map_Check(static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny), 0)) continue;
          if (Height(nx, ny) - 1 > target && Height(nx, ny) > Height(bx, by)) {
            bx = nx;
            by = ny;
          }
        }
      }
      if (bx != x || by != y) {
        // With cascade 0 a qualifying higher neighbour ends the whole operation with nothing
        // changed; nested calls always cascade.
        if (!cascade) return;
        Lower_Map(static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by), 1, step, update, -1);
        continue;
      }
      // Example: height 2, step 5: the caller's step becomes 2 and the cell reaches 0.
      if (Height(x, y) - step < 0) step = static_cast<std::int16_t>(Height(x, y));
      Elevation_Map(x, y) = CByte(Height(x, y) - step);
      if (update) Update_Corner_Cells(x, y);
    }
  });
}

void modWorld_Raise(std::int16_t x, std::int16_t y, std::int16_t count, std::int16_t& step, std::int16_t update) {
  Raise_Map(x, y, count, step, update);
}

void modWorld_Lower(std::int16_t x, std::int16_t y, std::int16_t count, std::int16_t& step, std::int16_t update,
                    std::int16_t cascade) {
  Lower_Map(x, y, count, step, update, cascade);
}
