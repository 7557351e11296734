#include "world/weather/rain.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "platform/random.h"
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

}  // namespace

void modWorld_Process_Rain() {
  if (!Sim_Layers_In_Use() || RainProcessBusy) return;
  RainProcessBusy = -1;
  Guard("modWorld_Process_Rain", [&] {
    const int sea = 100 + WorldState.WaterLevel;
    bool changed = false;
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
