/*
 * Keeps the table of stream entries and the water they add, and works out the half-step height
 * measure and the directions a stream walk may take. Adding or deleting an entry changes Streams
 * and SurfaceWater together, then redraws the 3 x 3 block of tiles around the cell. The redrawn
 * tiles are sent on only when send is nonzero. modWorld_Elevation is the measure that both the
 * slope reading and the new-direction choice compare against, and each of those turns a draw into
 * 2, 4, 6 or 8, or gives 0.
 */
#include "world/water/streams.h"

#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "platform/random.h"
#include "world/stores/nature_stores.h"
#include "world/terrain/background_tiles.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

constexpr int kGrowth = 50;
constexpr int kFreshSize = 100;

// Redraws the level-0 background of the cell and its eight neighbours, and with send nonzero calls
// the send for each of the nine in turn.
void Refresh_Block(std::int16_t x, std::int16_t y, std::int16_t send) {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const auto cx = static_cast<std::int16_t>(x + dx);
      const auto cy = static_cast<std::int16_t>(y + dy);
      modWorld_Update_Background(cx, cy, 0);
      if (send) modWorld_Send_Update(cx, cy, 0, 0);
    }
  }
}

bool Holds(const StreamRecord& s, std::int16_t x, std::int16_t y) { return s.InUse != 0 && s.Xpos == x && s.Ypos == y; }

}  // namespace

void modWorld_Add_Stream(std::int16_t x, std::int16_t y, std::int16_t send) {
  // stage goes into the error line, so a failure reports how far the add had got, for example 0
  // while searching and 5 while redrawing.
  int stage = 0;
  GuardWith(
      [&](const std::string& d) {
        return "Error_modWorld_Add_Stream : " + d + " : (" + std::to_string(x) + ", " + std::to_string(y) +
               ") : stage=" + std::to_string(stage);
      },
      [&] {
        // 0 stands for none found, and each search stops once index is set. A cell that already
        // holds an entry keeps that one entry, and a second add only adds water: two adds give 10.
        int index = 0;
        for (int i = Streams.Lower(); i <= Streams.Upper() && index == 0; ++i) {
          if (Holds(Streams(i), x, y)) index = i;
        }
        stage = 1;
        for (int i = Streams.Lower(); i <= Streams.Upper() && index == 0; ++i) {
          if (Streams(i).InUse == 0) index = i;
        }
        stage = 2;
        if (index == 0) {
          // With every entry in use and an upper bound of 100, the table grows to 150 and entry
          // 130 is taken. That leaves 101 to 129 free for the next adds.
          Streams.Grow(kGrowth);
          // Not the first new entry: the one 20 below the new end.
          index = Streams.Upper() - 20;
        }
        stage = 3;
        StreamRecord& entry = Streams(index);
        entry.InUse = -1;
        entry.Xpos = x;
        entry.Ypos = y;
        stage = 4;
        // Water is added only while the sum stays below 255. At 250 the cell gets none, since 255
        // is not below, but the entry is still recorded.
        if (SurfaceWater(x, y) + kStreamWater < 255) SurfaceWater(x, y) = static_cast<std::uint8_t>(SurfaceWater(x, y) + kStreamWater);
        stage = 5;
        Refresh_Block(x, y, send);
        stage = 6;
      });
}

bool modWorld_Stream_Delete(std::int16_t x, std::int16_t y, std::int16_t send) {
  return Guard("modWorld_Stream_Delete", false, [&] {
    bool removed = false;
    // Every matching entry is cleared, not just the first, and the cell loses all its water,
    // including any that did not come from streams.
    for (StreamRecord& s : Streams) {
      if (!Holds(s, x, y)) continue;
      s = StreamRecord{};
      SurfaceWater(x, y) = 0;
      removed = true;
    }
    if (removed) Refresh_Block(x, y, send);
    return removed;
  });
}

void modWorld_Stream_Delete_All() {
  Guard("modWorld_Stream_Delete_All", [] {
    for (StreamRecord& s : Streams) {
      if (s.InUse == 0) continue;
      SurfaceWater(s.Xpos, s.Ypos) = 0;
      Refresh_Block(s.Xpos, s.Ypos, 0);
      s = StreamRecord{};
    }
    modWorld_Send_Update(0, 0, 0, -1);
    // Cut back to kFreshSize entries whatever the table had grown to.
    Streams.Redim(kFreshSize, false);
  });
}

std::int16_t modWorld_Elevation(std::int16_t x, std::int16_t y) {
  return Guard<std::int16_t>("modWorld_Elevation", 0, [&]() -> std::int16_t {
    // A cell failing Map_Check measures 100. A cell whose far corner (x + 1, y + 1) fails measures
    // its plain elevation, not doubled.
    if (!Map_Check(x, y, 0)) return 100;
    const int own = Elevation_Map(x, y);
    if (!Map_Check(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1), 0)) {
      return static_cast<std::int16_t>(own);
    }
    int h = own;
    bool raised = false;
    bool lower = false;
    // Each corner is compared with the cell itself, so the last higher one in
    // this order gives the height, not the highest.
    for (const int corner : {Elevation_Map(x + 1, y), Elevation_Map(x + 1, y + 1), Elevation_Map(x, y + 1)}) {
      if (corner > own) {
        h = corner;
        raised = true;
      } else if (corner < own) {
        lower = true;
      }
    }
    // A level block at 100 gives 200. One corner at 102 gives 203. One corner at 99 leaves h at
    // 100 and gives 199.
    return static_cast<std::int16_t>(raised || lower ? 2 * h - 1 : 2 * h);
  });
}

std::int16_t modWorld_Slope_Direction(std::int16_t x, std::int16_t y) {
  return Guard<std::int16_t>("modWorld_Slope_Direction", 0, [&]() -> std::int16_t {
    if (!Map_Check(x, y, 0) || !Map_Check(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1), 0)) {
      return 0;
    }
    // The corners are compared with the measure in half steps, not with an
    // elevation, so on ordinary ground none matches and the walk turns at random.
    const int m = modWorld_Elevation(x, y);
    // Bits by corner are (x, y) 4, (x + 1, y) 8, (x, y + 1) 1 and (x + 1, y + 1) 2. With all at 0
    // but (x, y + 1) at 1, the measure is 1, so mask is 1.
    int mask = 0;
    if (Elevation_Map(x, y) == m) mask |= 4;
    if (Elevation_Map(x + 1, y) == m) mask |= 8;
    if (Elevation_Map(x, y + 1) == m) mask |= 1;
    if (Elevation_Map(x + 1, y + 1) == m) mask |= 2;
    // coin takes one draw and gives first below 0.5. band takes one draw scaled to 0..100 and
    // gives low in 20..30, high in 50..60, else other.
    auto coin = [](std::int16_t first, std::int16_t second) { return platform::Rnd() < 0.5 ? first : second; };
    auto band = [](std::int16_t low, std::int16_t high, std::int16_t other) {
      const double r = platform::Rnd() * 100;
      if (r >= 20 && r <= 30) return low;
      if (r >= 50 && r <= 60) return high;
      return other;
    };
    switch (mask) {
      case 1:
      case 7:
        return coin(6, 8);
      case 2:
      case 11:
        return coin(4, 8);
      case 3:
        return band(4, 6, 8);
      case 4:
      case 13:
        return coin(2, 6);
      case 5:
        return band(2, 8, 6);
      case 6:
        return coin(2, 8);
      case 8:
      case 14:
        return coin(4, 2);
      case 9:
        return coin(4, 6);
      case 10:
        return band(2, 8, 4);
      case 12:
        return band(4, 6, 2);
      // The cases cover masks 1 to 14, so only 0 and 15 reach here, with no corner or every corner
      // at the measure, and neither takes a draw.
      default:
        return 0;
    }
  });
}

bool modWorld_Get_New_Stream_Direction_DoIt(std::int16_t x, std::int16_t y, std::int16_t lowest) {
  return Guard("modWorld_Get_New_Stream_Direction_DoIt", false, [&] {
    // lowest is in half steps: a level neighbour at 100 needs lowest 200 or more.
    return Map_Check(x, y, 0) != 0 && SurfaceWater(x, y) == 0 && lowest >= modWorld_Elevation(x, y);
  });
}

std::int16_t modWorld_Get_New_Stream_Direction(std::int16_t x, std::int16_t y, std::int16_t lowest) {
  return Guard<std::int16_t>("modWorld_Get_New_Stream_Direction", 0, [&]() -> std::int16_t {
    struct Way {
      int dx, dy;
      std::int16_t code;
    };
    static constexpr Way kWays[] = {{1, 0, 6}, {-1, 0, 4}, {0, -1, 8}, {0, 1, 2}};
    std::int16_t codes[4];
    int k = 0;
    for (const Way& w : kWays) {
      if (modWorld_Get_New_Stream_Direction_DoIt(static_cast<std::int16_t>(x + w.dx),
                                                 static_cast<std::int16_t>(y + w.dy), lowest)) {
        codes[k++] = w.code;
      }
    }
    if (k == 0) {
      Add_Log("Warning: modworld_get_new_stream_direction : count = 0");
      return 0;
    }
    // One draw picks among the k qualifying codes: with codes 4 and 2, a draw of 0.6 gives
    // floor(1.2) = 1, so 2.
    return codes[static_cast<int>(std::floor(platform::Rnd() * k))];
  });
}
