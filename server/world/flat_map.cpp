/*
 * Writes the default surface into Grass_Map at index 0 for every cell, then calls
 * Update_Background_Map for that cell with 0 and then 1.
 */
#include "world/flat_map.h"

#include "base/numbers.h"
#include "core/settings.h"
#include "world/background_tiles.h"
#include "world/world_maps.h"

void Make_Flat_Map() {
  const int n = Settings.MAPSIZE;
  // Both bounds include n, so a MAPSIZE of 2 covers 3 x 3 cells.
  for (int x = 0; x <= n; ++x) {
    for (int y = 0; y <= n; ++y) {
      Grass_Map(x, y, 0) = CByte(Settings.DEFAULTSURFACE);
      Update_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
      Update_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1);
    }
  }
}
