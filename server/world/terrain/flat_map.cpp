#include "world/terrain/flat_map.h"

#include <algorithm>

#include "base/numbers.h"
#include "core/settings/settings.h"
#include "world/terrain/background_all.h"
#include "world/world_maps.h"

void Make_Flat_Map() {
  const std::uint8_t surface = CByte(Settings.DEFAULTSURFACE);
  const auto grass = Grass_Map.Cells();
  std::fill(grass.begin(), grass.begin() + static_cast<std::ptrdiff_t>(grass.size() / 2), surface);
  // A cell's tile reads only its own surface and the layers the creation just
  // reset, so computing the tiles after every surface is set gives what a
  // cell-by-cell pass gives, in the same order of draws.
  Update_Every_Background_Tile();
}
