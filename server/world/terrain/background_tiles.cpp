/*
 * Recomputes the tile of one cell. Update_Background_Map picks the underground, water,
 * chosen-surface or land rule from the level and the cell's layers. The tile is written into the
 * pending grid while World_Busy is set, otherwise into the shown grid. The rules come from
 * background_rules.h, which the whole-map pass shares. Each public function runs inside a guard
 * whose first lambda builds its error text.
 */
#include "world/terrain/background_tiles.h"

#include <string>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "platform/random.h"
#include "world/terrain/background_rules.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// A nonzero World_Busy means the shown grid is left alone and the tile waits in the pending grid.
void Put_Tile(int x, int y, int level, std::int16_t tile) {
  (World_Busy ? Background_Map_Pending : Background_Map)(x, y, level) = tile;
}

// Bit i is set when the neighbour in direction i (clockwise from the upper left) holds. Callers
// first check that (x - 1, y - 1) and (x + 1, y + 1) are on the map.
template <class Holds>
int Neighbour_Mask(int x, int y, Holds&& holds) {
  int mask = 0;
  for (int i = 0; i < 8; ++i) {
    if (holds(x + background::kDx[i], y + background::kDy[i])) mask |= 1 << i;
  }
  return mask;
}

}  // namespace

void modWorld_Update_Background(std::int16_t x, std::int16_t y, std::int16_t level) {
  Update_Background_Map(x, y, level);
}

void Update_Background_Map(std::int16_t x, std::int16_t y, std::int16_t level) {
  GuardWith([](const std::string& d) { return "Error: Update_Background_Map : " + d; },
            [&] {
              // Off the map nothing is written, and the old tile stays.
              if (!Map_Check(x, y, level)) return;
              if (level == 1) {
                Update_Under_Background_Map(x, y, level);
                return;
              }
              // Water decides before a chosen surface does.
              if (SurfaceWater(x, y) > 0) {
                Update_Water_Background_Map(x, y);
                return;
              }
              const int g = Grass_Map(x, y, 0);
              // A chosen surface 100 + k shows tile k directly.
              if (g >= 100) {
                Put_Tile(x, y, 0, static_cast<std::int16_t>(g - 100));
                return;
              }
              // The last row and column of the playable map have no far corners.
              if (!Map_Check(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1), 0)) return;
              // The climate is worked out again on every call. The draw runs only on flat ground
              // with no kept variant; for example, grass 5 gives 200 plus the draw. A shown tile
              // of 203 gives the variant 103 and stays 203.
              const std::int16_t tile = background::LandTile(
                  g, Elevation_Map(x, y), Elevation_Map(x + 1, y), Elevation_Map(x + 1, y + 1), Elevation_Map(x, y + 1),
                  background::ClimateOf(WorldState.DayTemp, Settings.USETERRAIN != 0, Settings.NOSEASONS != 0),
                  modWorld_Is_Background_Flat(x, y), [] { return background::DrawVariant(platform::Rnd()); });
              Put_Tile(x, y, 0, tile);
            });
}

void Update_Water_Background_Map(std::int16_t x, std::int16_t y) {
  GuardWith([](const std::string&) { return std::string("Error: Update_Water_Background_Map"); },
            [&] {
              // Water needs all eight neighbours on the map; an edge cell keeps its tile.
              if (!Map_Check(static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(y - 1), 0) ||
                  !Map_Check(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1), 0)) {
                return;
              }
              const int mask = Neighbour_Mask(x, y, [](int nx, int ny) { return SurfaceWater(nx, ny) > 0; });
              Put_Tile(x, y, 0, background::WaterTile(SurfaceWater(x, y), mask));
            });
}

void Update_Under_Background_Map(std::int16_t x, std::int16_t y, std::int16_t level) {
  GuardWith([](const std::string& d) { return "Error: Update_Under_Background_Map : " + d; },
            [&] {
              if (!Map_Check(x, y, level)) return;
              const int c = Grass_Map(x, y, level);
              // Ground 1 to 99 is dug (tile 19), and 100 or more is a chosen tile. Ground 0 is
              // rock, whose tile depends on its neighbours.
              if (c >= 1 && c <= 99) {
                Put_Tile(x, y, level, background::kDugGround);
                return;
              }
              if (c >= 100) {
                Put_Tile(x, y, level, static_cast<std::int16_t>(c - 100));
                return;
              }
              if (!Map_Check(static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(y - 1), level) ||
                  !Map_Check(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1), level)) {
                return;
              }
              // Any nonzero neighbour counts, chosen surfaces included.
              const int mask = Neighbour_Mask(x, y, [&](int nx, int ny) { return Grass_Map(nx, ny, level) != 0; });
              Put_Tile(x, y, level, background::RockTile(mask));
            });
}

// Returns 100 plus the variant for a flat land tile, or 0 for any other tile and when the guard
// fails.
std::int16_t modWorld_Is_Background_Flat(std::int16_t x, std::int16_t y) {
  return Guard<std::int16_t>("modWorld_Is_Background_Flat", 0,
                             [&] { return background::FlatVariantOf(Background_Map(x, y, 0)); });
}
