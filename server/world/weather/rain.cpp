#include "world/weather/rain.h"

#include <algorithm>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "platform/random.h"
#include "world/terrain/tile_writer.h"
#include "world/view/view_window.h"
#include "world/weather/sector_cells.h"
#include "world/world_maps.h"
#include "world/world_state.h"

std::int16_t RainProcessBusy = 0;

namespace {

constexpr int kSteadyRain = 4000;
constexpr int kFull = 250;

// Drops the sector's rain cell by cell until its air is dry.
void Rain_On(int i, int j, int sea) {
  const int n = Settings.MAPSIZE;
  std::int16_t& air = AirWater_Map(i, j);
  for (int x = kSectorSide * i; x <= std::min(kSectorSide * i + kSectorSide - 1, n); ++x) {
    for (int y = kSectorSide * j; y <= std::min(kSectorSide * j + kSectorSide - 1, n); ++y) {
      if (Elevation_Map(x, y) > sea || SurfaceWater(x, y) >= kFull) {
        if (GroundWater_Map(x, y) < kFull) {
          GroundWater_Map(x, y) = static_cast<std::uint8_t>(GroundWater_Map(x, y) + 1);
          air = static_cast<std::int16_t>(air - 1);
        }
      } else {
        SurfaceWater(x, y) = static_cast<std::uint8_t>(SurfaceWater(x, y) + 1);
        air = static_cast<std::int16_t>(air - 1);
      }
      if (air <= 0) {
        air = 0;
        AirRain_Map(i, j) = 0;
        return;
      }
    }
  }
}

void Redraw_Sector(Tile_Writer& tiles, int i, int j) {
  const int n = Settings.MAPSIZE;
  for (int x = kSectorSide * i; x <= std::min(kSectorSide * i + kSectorSide - 1, n); ++x) {
    for (int y = kSectorSide * j; y <= std::min(kSectorSide * j + kSectorSide - 1, n); ++y) tiles.Update_Water(x, y);
  }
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
