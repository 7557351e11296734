/*
 * Generates a new world's terrain in seven timed stages, run in order: hills and hollows, ridges,
 * the newcomers' island, seas, simulation layers, surfaces, then background tiles. The first three
 * shape elevation through one Shaper. The later ones fill the water and surface layers from the
 * elevation, and the last sets each tile from them. All randomness comes from platform::Rnd in a
 * fixed order, so adding or removing a draw changes every world a seed gives. The stage counter
 * feeds the error text, and each stage's duration is kept for Make_Map_5_Stage_Seconds.
 */
#include "world/terrain/terrain_generator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "platform/random.h"
#include "world/terrain/background_all.h"
#include "world/terrain/terrain_shaping.h"
#include "world/world_maps.h"

namespace {

// Duration of each stage of the last run, at stage - 1. It is zeroed at the start of Make_Map_5.
std::array<double, 7> g_stageSeconds{};

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
int Nearest(double v) { return static_cast<int>(RoundHalfEven(v)); }
int Floor(double v) { return static_cast<int>(std::floor(v)); }

bool Inside(int x, int y) {
  return Map_Check(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0) != 0;
}

// A walker's direction: both steps in -1..1, never both 0. A draw that can
// never give another answer (a scripted source) would hold the loop forever,
// so after many tries the walker goes east and says so.
void Draw_Direction(int& dx, int& dy) {
  for (int tries = 0; tries < 1000; ++tries) {
    // A draw in [0, 1) times 3 floors to 0, 1 or 2, so each step is -1, 0 or 1.
    dx = Floor(platform::Rnd() * 3) - 1;
    dy = Floor(platform::Rnd() * 3) - 1;
    if (dx != 0 || dy != 0) return;
  }
  Add_Log("Warning: Make_Map_5 : no ridge direction drawn, east taken");
  dx = 1;
  dy = 0;
}

// Raises or lowers random rectangles. The loop is inclusive, so on a map of 300 it makes 31 to 90
// of them: a floor of 30..89, plus one.
void Hills_And_Hollows(Shaper& shape) {
  const int n = Settings.MAPSIZE;
  const int hills = Floor(platform::Rnd() * 0.2 * n + 0.1 * n);
  for (int hill = 0; hill <= hills; ++hill) {
    // Corners fall in 10..n-40. Heights are 3..10, and sides are 10..n/10+10, or 20..n/5+20 with
    // chance 0.2.
    const int x0 = Nearest(platform::Rnd() * (n - 50) + 10);
    const int y0 = Nearest(platform::Rnd() * (n - 50) + 10);
    int h = Nearest(platform::Rnd() * 7 + 3);
    int w = Nearest(platform::Rnd() * n / 10 + 10);
    int d = Nearest(platform::Rnd() * n / 10 + 10);
    if (platform::Rnd() > 0.8) {
      w = Nearest(platform::Rnd() * n / 5 + 20);
      d = Nearest(platform::Rnd() * n / 5 + 20);
    }
    // With chance 0.1, the feature is a hollow of the same depth.
    if (platform::Rnd() > 0.9) h = -h;
    // Cells past the edge are skipped, so the rectangle is cut to the map.
    const int x1 = std::min(x0 + w, n - 1);
    const int y1 = std::min(y0 + d, n - 1);
    for (int x = std::max(x0, 1); x <= x1; ++x) {
      for (int y = std::max(y0, 1); y <= y1; ++y) {
        if (h > 0) {
          shape.Raise(x, y, h);
        } else {
          shape.Lower(x, y, -h);
        }
      }
    }
  }
}

// Walks ridges across the map, raising each cell stepped on. On a map of 300 there are 4 to 14
// ridges, each of 16 to 66 steps, since both loops are inclusive.
void Ridges(Shaper& shape) {
  const int n = Settings.MAPSIZE;
  const int ridges = Nearest(platform::Rnd() * 10 + 0.01 * n);
  for (int ridge = 0; ridge <= ridges; ++ridge) {
    int x = Nearest(platform::Rnd() * n);
    int y = Nearest(platform::Rnd() * n);
    const int h = Nearest(platform::Rnd() * 10 + 20);
    int dx = 0;
    int dy = 0;
    Draw_Direction(dx, dy);
    const int len = Nearest(platform::Rnd() * 50 + 0.05 * n);
    bool pastHalf = false;
    for (int s = 0; s <= len; ++s) {
      // For a long ridge, all three draws are made on every step, not only at steps 50, 100 and
      // 150, so the draw order depends only on the length.
      if (len > 100) {
        if (platform::Rnd() > 0.5 && s == 50) Draw_Direction(dx, dy);
        if (platform::Rnd() > 0.4 && s == 100) Draw_Direction(dx, dy);
        if (platform::Rnd() > 0.3 && s == 150) Draw_Direction(dx, dy);
      }
      int jx = 0;
      int jy = 0;
      int jh = 0;
      // Half the steps get a jitter of -2..2 in each direction and -3..3 in height.
      if (platform::Rnd() <= 0.5) {
        jx = Floor(platform::Rnd() * 5) - 2;
        jy = Floor(platform::Rnd() * 5) - 2;
        jh = Floor(platform::Rnd() * 7) - 3;
      }
      x += dx + jx;
      y += dy + jy;
      // The walk may leave the map and come back, and only cells inside are raised.
      if (Inside(x, y)) {
        // The cell keeps rising past its target with chance 0.75 a round. A
        // source that never draws above 0.75 would hold it forever once the
        // ceiling stops it below MAXELEVATION, so the rounds are bounded.
        for (int round = 0;; ++round) {
          const double r = platform::Rnd();
          const int e = shape.Height(x, y);
          // The target is 100 above the ridge's height. With h 25 and jh -3, a cell at 122 or more
          // stops on a draw above 0.75.
          if ((e >= h + jh + 100 && r > 0.75) || e >= Settings.MAXELEVATION) break;
          if (round == 10000) {
            Add_Log("Warning: Make_Map_5 : ridge cell (" + std::to_string(x) + ", " + std::to_string(y) +
                    ") stopped rising");
            break;
          }
          shape.Raise(x, y, h + jh);
        }
      }
      // The draw at the halfway point is discarded, yet it advances the source, so dropping it
      // would change every later draw.
      if (!pastHalf && s > len / 2.0) {
        pastHalf = true;
        platform::Rnd();
      }
    }
  }
}

// The newcomers' island stands at least 10 above the sea, cut off by a
// channel 10 below it. On a map smaller than the island, both stop at the
// map's edge.
void Newcomer_Island(Shaper& shape) {
  const int n = Settings.MAPSIZE;
  // On a map of 120, the island runs 10..119.
  const int last = std::min(190, n - 1);
  for (int x = 10; x <= last; ++x) {
    for (int y = 10; y <= last; ++y) {
      while (shape.Height(x, y) < 110 && shape.Height(x, y) < Settings.MAXELEVATION) shape.Raise(x, y, 1);
    }
  }
  // Lowers to 90 the cells (a, b) and (b, a) for a in from..to and b in 0..along, skipping those
  // past the map. The first call cuts bands 195..205 along both axes, and the second cuts bands
  // 0..5 along both edges.
  auto sink = [&](int from, int to, int along) {
    for (int a = from; a <= to; ++a) {
      for (int b = 0; b <= along; ++b) {
        if (a >= n || b >= n) continue;
        while (shape.Height(a, b) > 90) shape.Lower(a, b, 1);
        while (shape.Height(b, a) > 90) shape.Lower(b, a, 1);
      }
    }
  };
  sink(195, 205, 205);
  sink(0, 5, 200);
}

// Floods low ground: where elevation plus existing water is below 102, the water becomes the
// shortfall plus 5. Ground at 100 with no water gets 7, a surface of 107. The log gives the total
// water added, which is 0 with NOWATER.
void Seas() {
  const int n = Settings.MAPSIZE;
  long long count = 0;
  if (!Settings.NOWATER) {
    const auto elevation = Elevation_Map.Cells();
    const auto water = SurfaceWater.Cells();
    // The layers run 0..n each way, hence n + 1 cells a side.
    const std::size_t cells = static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 1);
    for (std::size_t i = 0; i < cells; ++i) {
      const int d = 102 - elevation[i] - water[i];
      if (d > 0) {
        water[i] = CByte(d + 5);
        count += d + 5;
      }
    }
  }
  Add_Log("Water Count = " + std::to_string(count));
}

void Simulation_Layers() {
  // Ground water starts at 250 under surface water and at 200 elsewhere, and each air sector
  // starts at 8000.
  if (!Settings.SIMRULES || !Sim_Layers_In_Use()) return;
  const auto water = SurfaceWater.Cells();
  const auto ground = GroundWater_Map.Cells();
  for (std::size_t i = 0; i < ground.size(); ++i) ground[i] = water[i] != 0 ? 250 : 200;
  for (auto& sector : AirWater_Map.Cells()) sector = 8000;
}

void Surfaces() {
  // A DEFAULTSURFACE that does not fit a byte makes CByte fail, which ends the generation at stage
  // 6.
  const std::uint8_t surface = CByte(Settings.DEFAULTSURFACE);
  const auto grass = Grass_Map.Cells();
  // Only the first half of Grass_Map's cells take the surface.
  std::fill(grass.begin(), grass.begin() + static_cast<std::ptrdiff_t>(grass.size() / 2), surface);
}

}  // namespace

const std::array<double, 7>& Make_Map_5_Stage_Seconds() { return g_stageSeconds; }

void Make_Map_5() {
  int stage = 1;
  g_stageSeconds = {};
  auto started = std::chrono::steady_clock::now();
  // Stores the time since the last mark for the current stage, then moves the counter on, so an
  // error names the stage that was running.
  auto next = [&] {
    const auto now = std::chrono::steady_clock::now();
    g_stageSeconds[static_cast<std::size_t>(stage - 1)] = std::chrono::duration<double>(now - started).count();
    started = now;
    ++stage;
  };
  GuardWith([&](const std::string& d) { return "Error_Make_Map_5 : " + d + " : stage=" + std::to_string(stage); },
            [&] {
              Shaper shape;
              Hills_And_Hollows(shape);
              next();
              Ridges(shape);
              next();
              // The stage is timed even when the island is disabled.
              if (!Settings.DISABLENEWBIEISLAND) Newcomer_Island(shape);
              next();
              Seas();
              next();
              Simulation_Layers();
              next();
              Surfaces();
              next();
              // A cell's tile reads only the layers made above, so the whole-map
              // pass gives what a cell-by-cell pass gives.
              Update_Every_Background_Tile();
              next();
            });
}

std::int16_t Is_Flat(std::int16_t x, std::int16_t y) {
  return GuardWith(FixedLine("Error: Is_Flat"), std::int16_t{0}, [&]() -> std::int16_t {
    // Only the upper left and lower right corners are checked against the playable map before all
    // four heights are compared.
    if (!Map_Check(x, y, 0) || !Map_Check(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1), 0)) {
      return 0;
    }
    const int e = Elevation_Map(x, y);
    return e == Elevation_Map(x + 1, y) && e == Elevation_Map(x + 1, y + 1) && e == Elevation_Map(x, y + 1) ? -1 : 0;
  });
}
