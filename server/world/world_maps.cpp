// Stub until the world's layers land: only the layers the line of sight reads are sized.
#include "world/world_maps.h"

#include "base/error_guard.h"
#include "core/settings.h"

CheckedGrid<std::int16_t> Presence_Map;
CheckedGrid<std::uint8_t> Grass_Map;

void modWorld_Redim_Maps() {
  try {
    const IndexRange side{0, Settings.MAPSIZE};
    Presence_Map.Redim(side, side, {0, 1});
    Grass_Map.Redim(side, side, {0, 1});
  } catch (...) {
    LogErrorLine("Error_modWorld_Redim_Maps");
  }
}
