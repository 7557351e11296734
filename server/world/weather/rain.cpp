#include "world/weather/rain.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "platform/random.h"
#include "platform/split_work.h"
#include "world/grid_columns.h"
#include "world/terrain/tile_writer.h"
#include "world/view/view_window.h"
#include "world/weather/ground_water.h"
#include "world/weather/sector_cells.h"
#include "world/world_maps.h"
#include "world/world_state.h"

std::int16_t RainProcessBusy = 0;

namespace {

constexpr int kSteadyRain = 4000;

// The cells of sector (i, j): x from x1 to x2, y from y1 to y2.
struct Sector {
  int x1, y1, x2, y2;
  Sector(int i, int j) {
    const int n = Settings.MAPSIZE;
    x1 = kSectorSide * i;
    y1 = kSectorSide * j;
    x2 = std::min(x1 + kSectorSide - 1, n);
    y2 = std::min(y1 + kSectorSide - 1, n);
  }
  int Cells() const { return std::max(x2 - x1 + 1, 0) * std::max(y2 - y1 + 1, 0); }
};

// One cell's rain: 1 when it took a drop from the air.
int Drop(int x, int y, int sea) {
  if (Elevation_Map(x, y) > sea || SurfaceWater(x, y) >= kGroundWaterFull) {
    if (GroundWater_Map(x, y) >= kGroundWaterFull) return 0;
    GroundWater_Map(x, y) = static_cast<std::uint8_t>(GroundWater_Map(x, y) + 1);
    return 1;
  }
  SurfaceWater(x, y) = static_cast<std::uint8_t>(SurfaceWater(x, y) + 1);
  return 1;
}

bool Layers_Fit() {
  const std::size_t side = static_cast<std::size_t>(std::max(Settings.MAPSIZE, std::int16_t{0})) + 1;
  return Elevation_Map.Cells().size() == side * side && SurfaceWater.Cells().size() == side * side &&
         GroundWater_Map.Cells().size() == side * side;
}

// Drops the sector's rain cell by cell until its air is dry.
void Rain_On(int i, int j, int sea) {
  const Sector s(i, j);
  std::int16_t& air = AirWater_Map(i, j);
  if (air > s.Cells() && Layers_Fit()) {
    // Air enough for a drop on every cell: none is the last, and each cell's
    // drop reads only the cell, so the sector may go row by row, as its
    // layers lie.
    const std::size_t side = static_cast<std::size_t>(Settings.MAPSIZE) + 1;
    std::uint8_t* elevation = Elevation_Map.Cells().data();
    std::uint8_t* water = SurfaceWater.Cells().data();
    std::uint8_t* ground = GroundWater_Map.Cells().data();
    int drops = 0;
    for (int y = s.y1; y <= s.y2; ++y) {
      const std::size_t row = side * static_cast<std::size_t>(y);
      // Without branches: whether a drop goes into the ground or onto the
      // water follows the land, cell by cell, and would mispredict.
      for (std::size_t c = row + static_cast<std::size_t>(s.x1); c <= row + static_cast<std::size_t>(s.x2); ++c) {
        const int land = (elevation[c] > sea) | (water[c] >= kGroundWaterFull);
        const int soaks = land & (ground[c] < kGroundWaterFull);
        ground[c] = static_cast<std::uint8_t>(ground[c] + soaks);
        water[c] = static_cast<std::uint8_t>(water[c] + (land ^ 1));
        drops += soaks | (land ^ 1);
      }
    }
    air = static_cast<std::int16_t>(air - drops);
    return;
  }
  for (int x = s.x1; x <= s.x2; ++x) {
    for (int y = s.y1; y <= s.y2; ++y) {
      air = static_cast<std::int16_t>(air - Drop(x, y, sea));
      if (air <= 0) {
        air = 0;
        AirRain_Map(i, j) = 0;
        return;
      }
    }
  }
}

void Redraw_Sector(Tile_Writer& tiles, int i, int j) {
  const Sector s(i, j);
  tiles.Update_Water_Block(s.x1, s.y1, s.x2, s.y2);
}

// The pass with its sectors' rain and tiles on the split's threads, with
// the results of the pass on one; false, with nothing done, where the tiles
// or the layers are not laid out for it. Which sectors rain is known before
// any rain falls: a sector's draw follows its own air alone, and the rain and
// the tiles take no draws. A sector's rain touches its own cells and air
// alone. Its tiles read the ring of cells round it as well, which in the
// sector-by-sector pass the sectors after it had not yet rained on: those
// cells are read from a copy of the water taken before any rain fell.
bool Rain_Split(int sea, bool& changed) {
  Tile_Writer tiles;
  const int sx = Settings.Sector_Count.X;
  const int sy = Settings.Sector_Count.Y;
  if (!tiles.Fast() || !Layers_Fit() || platform::Split_Helpers() == 0 || sx < 0 || sy < 0 ||
      AirWater_Map.Dimensions() != 2 || AirRain_Map.Dimensions() != 2) {
    return false;
  }
  const IndexRange ax = AirWater_Map.Range(1), ay = AirWater_Map.Range(2);
  const IndexRange rx = AirRain_Map.Range(1), ry = AirRain_Map.Range(2);
  if (ax.First > 0 || ay.First > 0 || rx.First > 0 || ry.First > 0 || ax.Last < sx || ay.Last < sy || rx.Last < sx ||
      ry.Last < sy) {
    return false;
  }
  // The raining sectors in the pass's order, and each sector's place in it (-1: dry).
  const std::size_t columns = static_cast<std::size_t>(sy) + 1;
  std::vector<int> place(static_cast<std::size_t>(sx + 1) * columns, -1);
  std::vector<std::pair<int, int>> raining;
  for (int i = 0; i <= sx; ++i) {
    for (int j = 0; j <= sy; ++j) {
      const int air = AirWater_Map(i, j);
      if (AirRain_Map(i, j) != 0 && air < kSteadyRain && platform::Rnd() > air / static_cast<double>(kSteadyRain)) {
        AirRain_Map(i, j) = 0;
      }
      if (AirRain_Map(i, j) == 0) continue;
      place[static_cast<std::size_t>(i) * columns + static_cast<std::size_t>(j)] = static_cast<int>(raining.size());
      raining.emplace_back(i, j);
    }
  }
  if (raining.empty()) return true;
  changed = true;
  const int n = Settings.MAPSIZE;
  const std::size_t side = static_cast<std::size_t>(n) + 1;
  const std::uint8_t* water = SurfaceWater.Cells().data();
  std::uint8_t* before = Column_Scratch(0, side * side);
  platform::Split_Range(side * side, 4096, [&](std::size_t first, std::size_t last) {
    std::copy(water + first, water + last, before + first);
  });
  platform::Split_Range(raining.size(), 1, [&](std::size_t first, std::size_t last) {
    for (std::size_t k = first; k < last; ++k) Rain_On(raining[k].first, raining[k].second, sea);
  });
  platform::Split_Range(raining.size(), 1, [&](std::size_t first, std::size_t last) {
    constexpr std::size_t kStride = kSectorSide + 2;
    std::uint8_t patch[kStride * kStride];
    for (std::size_t k = first; k < last; ++k) {
      const Sector s(raining[k].first, raining[k].second);
      if (s.x2 < s.x1 || s.y2 < s.y1) continue;
      // A cell of the ring round the sector: as the sector-by-sector pass finds it.
      const auto ring = [&](int x, int y) -> std::uint8_t {
        if (x < 0 || x > n || y < 0 || y > n) return 0;
        const std::size_t c = static_cast<std::size_t>(x) + side * static_cast<std::size_t>(y);
        const int ti = x / kSectorSide;
        const int tj = y / kSectorSide;
        if (ti <= sx && tj <= sy &&
            place[static_cast<std::size_t>(ti) * columns + static_cast<std::size_t>(tj)] > static_cast<int>(k)) {
          return before[c];
        }
        return water[c];
      };
      const std::size_t width = static_cast<std::size_t>(s.x2 - s.x1 + 1);
      for (int y = s.y1 - 1; y <= s.y2 + 1; ++y) {
        std::uint8_t* row = patch + static_cast<std::size_t>(y - s.y1 + 1) * kStride;
        if (y < s.y1 || y > s.y2) {
          for (int x = s.x1 - 1; x <= s.x2 + 1; ++x) row[x - s.x1 + 1] = ring(x, y);
          continue;
        }
        // The sector's own cells, rained on already.
        std::copy_n(water + side * static_cast<std::size_t>(y) + static_cast<std::size_t>(s.x1), width, row + 1);
        row[0] = ring(s.x1 - 1, y);
        row[width + 1] = ring(s.x2 + 1, y);
      }
      tiles.Update_Water_Block_From(patch, kStride, s.x1, s.y1, s.x2, s.y2);
    }
  });
  return true;
}

}  // namespace

void modWorld_Process_Rain() {
  if (!Sim_Layers_In_Use() || RainProcessBusy) return;
  RainProcessBusy = -1;
  Guard("modWorld_Process_Rain", [&] {
    const int sea = 100 + WorldState.WaterLevel;
    bool changed = false;
    if (Rain_Split(sea, changed)) {
      if (changed) modWorld_Send_Update(0, 0, 0, -1);
      return;
    }
    Tile_Writer tiles;
    for (int i = 0; i <= Settings.Sector_Count.X; ++i) {
      for (int j = 0; j <= Settings.Sector_Count.Y; ++j) {
        const int air = AirWater_Map(i, j);
        if (AirRain_Map(i, j) != 0 && air < kSteadyRain && platform::Rnd() > air / static_cast<double>(kSteadyRain)) {
          AirRain_Map(i, j) = 0;
        }
        if (AirRain_Map(i, j) == 0) continue;
        changed = true;
        Rain_On(i, j, sea);
        Redraw_Sector(tiles, i, j);
      }
    }
    if (changed) modWorld_Send_Update(0, 0, 0, -1);
  });
  RainProcessBusy = 0;
}
