#include "world/terrain/sector_averages.h"

#include <algorithm>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "world/world_maps.h"

void modWorld_Calc_Average_Elevation_Map() {
  Guard("modWorld_Calc_Average_Elevation_Map", [] {
    if (!Sim_Layers_In_Use()) return;
    const int n = Settings.MAPSIZE;
    const IndexRange sectors = Average_Elevation_Map.Range(1);
    for (int sx = sectors.First; sx <= sectors.Last; ++sx) {
      for (int sy = sectors.First; sy <= sectors.Last; ++sy) {
        // A map whose side is no multiple of 20 has a last sector that reaches
        // past the map; it is averaged over the cells it has.
        long sum = 0;
        int cells = 0;
        for (int x = 20 * sx; x <= std::min(20 * sx + 19, n); ++x) {
          for (int y = 20 * sy; y <= std::min(20 * sy + 19, n); ++y) {
            sum += Elevation_Map(x, y);
            ++cells;
          }
        }
        Average_Elevation_Map(sx, sy) = cells == 0 ? 0 : CByte(static_cast<double>(sum) / cells);
      }
    }
  });
}
