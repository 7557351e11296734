#include "world/weather/air.h"

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "platform/random.h"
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
    for (int x = 0; x < n; ++x) {
      for (int y = 0; y < n; ++y) {
        if (SurfaceWater(x, y) == 0 || platform::Rnd() <= 0.95) continue;
        SurfaceWater(x, y) = static_cast<std::uint8_t>(SurfaceWater(x, y) - 1);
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
