/*
 * Defines the map layers and sizes them, together with the world's tables, from MAPSIZE and
 * SIMRULES. modWorld_Redim_Maps runs its steps in order inside a guard named
 * "Error_modWorld_Redim_Maps". If a step raises, the steps after it are skipped and those tables
 * keep their old sizes. Map_Check and Map_Inside_Grids test positions against the grid bounds, and
 * Sim_Layers_In_Use tells whether the simulation layers got their full size.
 */
#include "world/world_maps.h"

#include "accounts/bans/ban_records.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/containers.h"
#include "items/item_spawns.h"
#include "items/item_texts.h"
#include "items/map/map_items.h"
#include "monsters/monster_spawns.h"
#include "world/stores/nature_stores.h"

CheckedGrid<std::uint8_t> Elevation_Map;
CheckedGrid<std::uint8_t> SurfaceWater;
CheckedGrid<std::uint8_t> Terrain_Map;
CheckedGrid<std::uint8_t> Grass_Map;
CheckedGrid<MiningCell> Mining_Map;
CheckedGrid<std::int16_t> Background_Map;
CheckedGrid<std::int16_t> Background_Map_Pending;
CheckedGrid<std::int16_t> Presence_Map;
CheckedGrid<std::uint8_t> GroundWater_Map;
CheckedGrid<std::int16_t> AirWater_Map;
CheckedGrid<std::uint8_t> AirRain_Map;
CheckedGrid<std::uint8_t> Average_Elevation_Map;

namespace {

// A grid of coarse sectors needs at least one: a map too small for that has a
// negative bound, which stops the sizing where that grid comes.
IndexRange Sectors(int bound) {
  // A negative bound raises SubscriptOutOfRange, which ends the guarded sizing at that step.
  if (bound < 0) RaiseError(ErrorKind::SubscriptOutOfRange);
  return {0, bound};
}

}  // namespace

void modWorld_Redim_Maps() {
  GuardWith(FixedLine("Error_modWorld_Redim_Maps"), [] {
    // Bounds are inclusive, so MAPSIZE 1000 gives 1001 cells each way.
    const IndexRange side{0, Settings.MAPSIZE};
    const IndexRange levels{0, 1};
    const IndexRange one{0, 0};

    Elevation_Map.Redim(side, side);
    SurfaceWater.Redim(side, side);
    Background_Map.Redim(side, side, levels);
    Background_Map_Pending.Redim(side, side, levels);
    Presence_Map.Redim(side, side, levels);
    Grass_Map.Redim(side, side, levels);
    MapItems.Redim(side, side, levels);
    Mining_Map.Redim(side, side);
    Terrain_Map.Redim(side, side);
    Volcanoes.Redim(5, false);
    LavaFlows.Redim(50, false);
    // Without SIMRULES each simulation layer keeps a single element; Sim_Layers_In_Use relies on
    // that size to tell the two cases apart.
    if (Settings.SIMRULES) {
      GroundWater_Map.Redim(side, side);
      AirWater_Map.Redim(Sectors(Settings.Sector_Count.X), Sectors(Settings.Sector_Count.X));
      AirRain_Map.Redim(Sectors(Settings.Sector_Count.X), Sectors(Settings.Sector_Count.X));
      Average_Elevation_Map.Redim(Sectors(Settings.Sector_Count.X), Sectors(Settings.Sector_Count.X));
    } else {
      GroundWater_Map.Redim(one, one);
      AirWater_Map.Redim(one, one);
      AirRain_Map.Redim(one, one);
      Average_Elevation_Map.Redim(one, one);
    }
    // Sized whatever SIMRULES is; on a map with side 9 this bound is already negative and the
    // sizing stops here.
    Land_Owner_Map.Redim(Sectors(Settings.Sector_Count.X), Sectors(Settings.Sector_Count.X));
    ItemSpawns.Redim(50, false);
    modItem_Item_Spawns_Replaced();
    ItemTexts.Redim(50, false);
    Containers.Redim(50, false);
    ItemDefTexts.Redim(50, false);
    MonsterSpawns.Redim(50, false);
    // 1000 / 50 - 1 = 19 gives 20 spawn sectors each way. A side of 22 gives -0.56, which converts
    // to -1 and raises.
    const IndexRange spawnSectors = Sectors(CInt16(Settings.MAPSIZE / 50.0 - 1));
    Monster_Spawn_Map.Redim(spawnSectors, spawnSectors, levels);
    Streams.Redim(100, false);
    FishAreas.Redim(20, false);
    TempBans.Redim(20, false);
    IpBans.Redim(20, false);
    IpExceptions.Redim(20, false);
  });
}

std::int16_t Map_Check(std::int16_t x, std::int16_t y, std::int16_t level) {
  const int n = Settings.MAPSIZE;
  // Cell 0 and cell MAPSIZE on either axis are excluded: with MAPSIZE 1000, only 1..999 passes.
  if (x < 1 || x > n - 1) return 0;
  if (y < 1 || y > n - 1) return 0;
  if (level < 0 || level > 1) return 0;
  return -1;
}

// A layer sized for the simulation has more than one element; a layer sized without it has exactly
// one.
bool Sim_Layers_In_Use() { return Settings.SIMRULES != 0 && GroundWater_Map.Cells().size() > 1; }

// Unlike Map_Check, this accepts the outer ring 0 and MAPSIZE.
bool Map_Inside_Grids(int x, int y, int level) {
  const int n = Settings.MAPSIZE;
  return x >= 0 && x <= n && y >= 0 && y <= n && level >= 0 && level <= 1;
}
