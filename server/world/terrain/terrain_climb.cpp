/*
 * Scans the terrain and elevation layers together and stores in TerrainClimbLow the lowest
 * elevation among cells of TerrainClimbType.
 */
#include "world/terrain/terrain_climb.h"

#include <cstddef>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "world/world_maps.h"

void modWorld_Calc_TerrainClimbLow() {
  Guard("modWorld_Calc_TerrainClimbLow", [] {
    const std::uint8_t type = Settings.TerrainClimbType;
    if (type == 0) return;
    const auto terrain = Terrain_Map.Cells();
    const auto elevation = Elevation_Map.Cells();
    // 256 is above any byte height, so if it survives the scan, no cell matched.
    int lowest = 256;
    for (std::size_t i = 0; i < terrain.size() && i < elevation.size(); ++i) {
      if (terrain[i] == type && elevation[i] < lowest) lowest = elevation[i];
    }
    if (lowest <= 255) Settings.TerrainClimbLow = static_cast<std::int16_t>(lowest);
  });
}
