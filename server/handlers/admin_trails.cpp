/*
 * Lays a super administrator's trails at his current cell, once his building powers there are
 * confirmed. It places or deletes items, adds a stream, sets a 2 by 2 block to the trail
 * elevation, and paints the surface last. A one-cell surface goes through the \SURFACE command.
 * Wider surfaces recheck map bounds and land rights for each cell and send a single view update.
 */
#include "handlers/admin_trails.h"

#include <string>

#include "guilds/land_rights.h"
#include "items/item_requests.h"
#include "items/map/item_placement.h"
#include "players/player_record.h"
#include "world/water/streams.h"
#include "world/surfaces.h"
#include "world/terrain/background_tiles.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

// An ElevationTrail of 32000 means off; any other value, 0 included, is applied.
constexpr std::int16_t kElevationOff = 32000;

void Surface_Trail(std::int16_t Index, std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  const std::int16_t value = p.SurfaceTrail;
  // The trail commands only store 0..255; anything else is treated as off.
  if (value < 0 || value > 255) return;
  const int width = p.SurfaceTrailWidth > 1 ? p.SurfaceTrailWidth : 1;
  if (width == 1) {
    modWorld_Change_Surface(Index, "\\SURFACE " + std::to_string(value));
    return;
  }
  const std::int16_t x0 = p.Xpos, y0 = p.Ypos, z = p.Zpos;
  // Width w covers offsets -1 to w - 2: width 3 gives a 3 by 3 square centred on the mover, and
  // width 2 the 2 by 2 square above and left of him.
  for (int dx = -1; dx <= width - 2; ++dx) {
    for (int dy = -1; dy <= width - 2; ++dy) {
      const auto x = static_cast<std::int16_t>(x0 + dx);
      const auto y = static_cast<std::int16_t>(y0 + dy);
      if (Map_Check(x, y, z) == 0 || !modMisc_Super_Admin_Land(slot, x, y)) continue;
      Grass_Map.at(x, y, z) = static_cast<std::uint8_t>(value);
      modWorld_Update_Background(x, y, z);
    }
  }
  // A single update at the mover's cell follows all the changes, instead of one update per cell.
  modWorld_Send_Update(x0, y0, z, 0);
}

}  // namespace

void Apply_Admin_Trails(std::int16_t Index, std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  if (p.SuperAdmin == 0 || !modMisc_Super_Admin_Land(slot, p.Xpos, p.Ypos)) return;
  const std::int16_t x = p.Xpos, y = p.Ypos, z = p.Zpos;
  if (p.ItemTrail >= 1) {
    modItem_Place_Item(p.ItemTrail, x, y, z, 1, -1, 1, -1);
  } else if (p.ItemTrail == -1) {
    modItem_Delete_From_Map(x, y, z);
  }
  if (p.StreamTrail != 0) modWorld_Add_Stream(x, y, -1);
  if (p.ElevationTrail != kElevationOff) {
    const std::int16_t h = p.ElevationTrail;
    // The block reaches one cell past the mover; off the map there is nothing to raise.
    const std::int16_t cells[4][2] = {{x, y}, {x, static_cast<std::int16_t>(y + 1)},
                                      {static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1)},
                                      {static_cast<std::int16_t>(x + 1), y}};
    for (const auto& c : cells) {
      if (Map_Check(c[0], c[1], z) != 0) modWorld_Adjust_Elevation(c[0], c[1], h);
    }
  }
  Surface_Trail(Index, slot);
}

