#include "world/weather/air.h"

#include <cstddef>

#include "base/error_guard.h"
#include "base/errors.h"
#include "core/settings/settings.h"
#include "platform/random.h"
#include "world/grid_columns.h"
#include "world/weather/sector_cells.h"
#include "world/world_maps.h"

std::int16_t AirProcessBusy = 0;

void modWorld_Process_Air() {
  if (!Sim_Layers_In_Use() || AirProcessBusy) return;
  AirProcessBusy = -1;
  Guard("modWorld_Process_Air", [&] {
    const int n = Settings.MAPSIZE;
    const int sx = Settings.Sector_Count.X;
    const int sy = Settings.Sector_Count.Y;
    const std::size_t side = static_cast<std::size_t>(n) + 1;
    if (n < 1 || SurfaceWater.Cells().size() != side * side) RaiseError(ErrorKind::SubscriptOutOfRange);
    // Column by column, as the draws have always gone; each cell is read once,
    // before anything changes it, so a column-major copy read in that order serves.
    std::uint8_t* column = Column_Scratch(0, side * side);
    std::uint8_t* water = SurfaceWater.Cells().data();
    Transpose_Cells(water, column, side);
    for (int x = 0; x < n; ++x) {
      const std::uint8_t* depths = column + static_cast<std::size_t>(x) * side;
      for (int y = 0; y < n; ++y) {
        if (depths[y] == 0 || platform::Rnd() <= 0.95) continue;
        std::uint8_t& cell = water[static_cast<std::size_t>(x) + side * static_cast<std::size_t>(y)];
        cell = static_cast<std::uint8_t>(cell - 1);
        std::int16_t& air = AirWater_Map(Sector_Of(x, sx), Sector_Of(y, sy));
        air = Air_Add(air, 1);
      }
    }
    for (int i = 0; i <= sx; ++i) {
      for (int j = 0; j <= sy; ++j) {
        if (AirRain_Map(i, j) != 0) continue;
        if (platform::Rnd() < (AirWater_Map(i, j) - 8000) / 1000.0) AirRain_Map(i, j) = 1;
      }
    }
  });
  AirProcessBusy = 0;
}
