/*
 * Every few calls, moves each sector's air water and rain one sector along the wind, wrapping at
 * the map's edges, then may turn the wind. modWorld_Process_Wind counts WorldState.WindCountdown
 * down. When it reaches zero it draws a new count, runs Carry_Air and then Turn, so the air moves
 * by the direction held through the countdown just ended. Carry_Air reads AirWater_Map and
 * AirRain_Map and writes into fresh grids that replace them only at the end, so nothing moved this
 * pass is moved again. WindProcessBusy is the shared flag that stops a second pass from starting
 * while one runs.
 */
#include "world/weather/wind.h"

#include <string>

#include "base/checked_grid.h"
#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "monsters/monster_defs.h"
#include "platform/random.h"
#include "world/weather/sector_cells.h"
#include "world/world_maps.h"
#include "world/world_state.h"

// -1 while a pass runs and 0 otherwise; a call that finds it nonzero returns at once.
std::int16_t WindProcessBusy = 0;

namespace {

// A sector holding at least this much air water that moves onto a sector whose average elevation
// is at least kLowGround passes on only a quarter of its water; below this amount, or onto lower
// ground, all of it moves.
constexpr int kMovesWhole = 2000;
constexpr int kLowGround = 22;

// The sector step of a keypad direction; false for a code that is no direction.
bool Step_Of(int direction, int& dx, int& dy) {
  switch (direction) {
    case 1: dx = -1; dy = 1; return true;
    case 2: dx = 0; dy = 1; return true;
    case 3: dx = 1; dy = 1; return true;
    case 4: dx = -1; dy = 0; return true;
    case 6: dx = 1; dy = 0; return true;
    case 7: dx = -1; dy = -1; return true;
    case 8: dx = 0; dy = -1; return true;
    case 9: dx = 1; dy = -1; return true;
    default: return false;
  }
}

// Only handles a single step past an edge, which is all a step of -1..1 can give. With last = 49,
// 50 becomes 0 and -1 becomes 49.
int Wrap(int v, int last) {
  if (v < 0) return last;
  if (v > last) return 0;
  return v;
}

// Rounds half to even and caps at the int16 maximum, so 40000.0 gives 32767.
std::int16_t Nearest16(double v) { return static_cast<std::int16_t>(std::min(RoundHalfEven(v), 32767.0)); }

void Carry_Air() {
  const int sx = Settings.Sector_Count.X;
  const int sy = Settings.Sector_Count.Y;
  // Both grids are built anew so that every read in the walk below comes from the maps as they
  // were before this pass.
  CheckedGrid<std::int16_t> air({0, sx}, {0, sy});
  CheckedGrid<std::uint8_t> rain({0, sx}, {0, sy});
  int dx = 0;
  int dy = 0;
  // A direction with no step, such as 5, skips the walk, but the new grids still replace both maps
  // below.
  if (Step_Of(WorldState.WindDirection, dx, dy)) {
    for (int i = 0; i <= sx; ++i) {
      for (int j = 0; j <= sy; ++j) {
        const int h = Wrap(i + dx, sx);
        const int g = Wrap(j + dy, sy);
        const std::int16_t w = AirWater_Map(i, j);
        const std::uint8_t r = AirRain_Map(i, j);
        // With w = 1500 the whole amount moves. With w = 4000 onto high ground, 1000 is added at
        // the target and 3000 is added back at the source cell in the new grid.
        if (w < kMovesWhole || Average_Elevation_Map(h, g) < kLowGround) {
          air(h, g) = Air_Add(air(h, g), w);
          // Rain is only ever set here, never cleared, so a dry sector does not wipe out rain that
          // another sector carried onto the same target.
          if (r != 0) rain(h, g) = r;
        } else {
          air(h, g) = Nearest16(w * 0.25 + air(h, g));
          air(i, j) = Nearest16(w * 0.75 + air(i, j));
          if (r != 0) {
            rain(h, g) = r;
            rain(i, j) = r;
          }
        }
      }
    }
  }
  // The maps are replaced only after every sector has been read.
  AirWater_Map = air;
  AirRain_Map = rain;
}

// Finds the current direction among ring entries 4..12 and moves its index by a weighted draw.
// Draw bands: 0..4 gives +2, 5..9 gives -2, 10..29 gives +1 and 30..49 gives -1. Any other draw,
// including a fraction that falls between bands such as 49.5, keeps the direction. Example: index
// 6 with r = 3 becomes index 8.
void Turn() {
  const auto& ring = DirectionTables.Ring;
  int g = 0;
  for (int k = 4; k <= 12; ++k) {
    if (ring[static_cast<std::size_t>(k)] == WorldState.WindDirection) {
      g = k;
      break;
    }
  }
  const float r = static_cast<float>(platform::Rnd() * 100);
  if (r >= 30 && r <= 49) {
    g -= 1;
  } else if (r >= 10 && r <= 29) {
    g += 1;
  } else if (r >= 5 && r <= 9) {
    g -= 2;
  } else if (r >= 0 && r <= 4) {
    g += 2;
  }
  // An index that falls outside the ring is logged and the direction stays unchanged.
  if (g < 0 || g >= static_cast<int>(ring.size())) {
    Add_Log(std::string("Error_modWorld_Process_Wind : direction ").append(std::to_string(WorldState.WindDirection)).append(" is not on the ring"));
    return;
  }
  WorldState.WindDirection = ring[static_cast<std::size_t>(g)];
}

}  // namespace

void modWorld_Process_Wind() {
  // Returns when the simulation layers were not sized at start-up or when a pass is already
  // running.
  if (!Sim_Layers_In_Use() || WindProcessBusy) return;
  WindProcessBusy = -1;
  Guard("modWorld_Process_Wind", [&] {
    WorldState.WindCountdown = static_cast<std::int16_t>(WorldState.WindCountdown - 1);
    if (WorldState.WindCountdown > 0) return;
    // Rnd * 5 + 5 rounded half to even gives a new count of 5..10.
    WorldState.WindCountdown = static_cast<std::int16_t>(RoundHalfEven(platform::Rnd() * 5 + 5));
    Carry_Air();
    Turn();
  });
  WindProcessBusy = 0;
}
