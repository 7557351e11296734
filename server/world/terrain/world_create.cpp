#include "world/terrain/world_create.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "guilds/apartments.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "modes/conquest.h"
#include "monsters/new_world_places.h"
#include "platform/clock.h"
#include "platform/console_input.h"
#include "platform/random.h"
#include "world/stores/nature_stores.h"
#include "world/stores/world_save.h"
#include "world/terrain/flat_map.h"
#include "world/terrain/mining_map.h"
#include "world/terrain/sector_averages.h"
#include "world/terrain/terrain_generator.h"
#include "world/terrain/waterside_data.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

std::optional<std::int32_t> g_seed;

// Seconds since midnight. The very first half second of the day would give 0,
// which means "no world"; a clock never means that, so it counts as the day's end.
std::int32_t Clock_Seed() {
  const std::int32_t seconds = CInt32(platform::Clock().LocalNow().SecondsSinceMidnight());
  return seconds == 0 ? 86400 : seconds;
}

std::int32_t Operator_Seed() {
  const std::int32_t suggested = Clock_Seed();
  std::string answer;
  switch (platform::AskLine("Create World Seed: Please enter seed value: [" + std::to_string(suggested) + "]", answer)) {
    case platform::AskResult::NoTerminal:
      return suggested;
    case platform::AskResult::Cancelled:
      RaiseError(ErrorKind::TypeMismatch);
    case platform::AskResult::Answered:
      break;
  }
  // An empty answer takes the value the box was filled in with.
  if (answer.empty()) return suggested;
  if (!IsNumeric(answer)) RaiseError(ErrorKind::TypeMismatch);
  return CInt32(ParseNumber(answer));
}

void Reset_Calendar() {
  WorldState.Year = 1;
  WorldState.Month = 6;
  WorldState.Day = 1;
  WorldState.Hour = 8;
  WorldState.Minute = 0;
  WorldState.Seconds = 0;
  WorldState.Spare1 = 6;
  WorldState.WindDirection = 6;
  WorldState.WindCountdown = 10;
  WorldState.WaterLevel = 2;
}

void Reset_Layers() {
  const int n = Settings.MAPSIZE;
  const bool sim = Sim_Layers_In_Use();
  for (int x = 0; x <= n; ++x) {
    for (int y = 0; y <= n; ++y) {
      Elevation_Map(x, y) = 100;
      SurfaceWater(x, y) = 0;
      if (sim) GroundWater_Map(x, y) = 0;
      Grass_Map(x, y, 0) = 0;
      Grass_Map(x, y, 1) = 0;
      Terrain_Map(x, y) = 1;
    }
  }
  for (auto& cell : Mining_Map.Cells()) cell = MiningCell{};
  // Old tiles would hand their flat variants on to the new world.
  for (auto& cell : Background_Map.Cells()) cell = 0;
  for (auto& cell : Background_Map_Pending.Cells()) cell = 0;
  for (auto& cell : Presence_Map.Cells()) cell = 0;
  for (auto& cell : MapItems.Cells()) cell = 0;
  for (ItemRecord& item : Items) item = BlankItem;
  if (sim) {
    for (auto& cell : AirWater_Map.Cells()) cell = 0;
    for (auto& cell : AirRain_Map.Cells()) cell = 0;
  }
}

// A new world has no streams, fishing grounds, volcanoes or lava yet.
void Reset_Nature_Tables() {
  Streams.Redim(100, false);
  FishAreas.Redim(20, false);
  Volcanoes.Redim(5, false);
  LavaFlows.Redim(50, false);
}

void Make_Map() {
  if (Settings.CONQUEST) {
    modWorld_Make_Conquest_Map();
  } else if (Settings.MAPSIZE == 200 || Settings.FLATMAP) {
    Make_Flat_Map();
  } else {
    Make_Map_5();
  }
}

}  // namespace

void Set_Creation_Seed(std::optional<std::int32_t> seed) { g_seed = seed; }
std::optional<std::int32_t> Creation_Seed() { return g_seed; }

void modWorld_Create_World(std::int16_t askFlag) {
  bool changing = false;
  try {
    // A seed the operator gave (--seed, "create SEED") makes this world, a
    // conquest round too; it serves one creation only.
    const std::optional<std::int32_t> given = Creation_Seed();
    Set_Creation_Seed(std::nullopt);
    const std::int32_t seed = given ? *given : askFlag != 0 ? Clock_Seed() : Operator_Seed();
    if (seed == 0) return;
    changing = true;
    platform::Random().Seed(static_cast<std::uint32_t>(seed));
    Add_Log("modWorld_Create_World : seed = " + std::to_string(seed));
    Reset_Calendar();
    Reset_Layers();
    Reset_Nature_Tables();
    Init_Waterside_Data();
    Make_Map();
    modWorld_Calc_Average_Elevation_Map();
    modWorld_Make_Mining_Map();
    World_Unsaveable = 0;
    // What the old world leaves in memory meets the new map: the monsters,
    // traders and tames kept in their slots stand on it again, and the rooms
    // whose buildings were items of the old world end, their boxes given back.
    modMonster_Place_On_New_World();
    modApartment_End_Gone_Buildings();
  } catch (...) {  // not the guard: a world made only half way must also be marked unsaveable
    LogErrorLine("Error: modWorld_Create_World : " + CurrentErrorDescription());
    // A world made only half way is no world to save over the last whole one.
    if (changing) World_Unsaveable = -1;
  }
}
