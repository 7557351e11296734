#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "accounts/bans/ban_files.h"
#include "base/byte_image.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "guilds/land_parcel_image.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "items/stores/item_store_images.h"
#include "moderation/moderation_store_images.h"
#include "modes/conquest.h"
#include "monsters/monster_spawn_images.h"
#include "npcs/traders.h"
#include "world/stores/bad_items.h"
#include "world/stores/nature_store_images.h"
#include "world/stores/old_world_stores.h"
#include "world/stores/save_recovery.h"
#include "world/stores/store_files.h"
#include "world/stores/world_save.h"
#include "world/stores/world_state_image.h"
#include "world/stores/world_store_names.h"
#include "world/terrain/background_all.h"
#include "world/terrain/mining_map.h"
#include "world/terrain/sector_averages.h"
#include "world/terrain/waterside_data.h"
#include "world/terrain/world_create.h"
#include "world/world_maps.h"
#include "world/world_tick.h"

namespace {

bool g_made_new_world = false;

[[noreturn]] void Raise_Bad_Length(const char* name) {
  RaiseError(ErrorKind::BadRecordLength, std::string(ErrorDescription(ErrorKind::BadRecordLength)) + " : " + name);
}

// A sim layer a world saved without SIMRULES never had: it starts empty.
void Read_Sim_Layer(const char* name, std::span<std::uint8_t> into) {
  if (!StoreFileExists(name)) {
    Add_Log(std::string("modWorld_Load_World : ") + name + " is missing; the layer starts empty");
    return;
  }
  ReadStoreInto(name, into);
}

void Read_Mining_Layer() {
  if (!StoreFileExists(kMiningFile)) {
    modWorld_Make_Mining_Map();
    return;
  }
  const std::span<MiningCell> cells = Mining_Map.Cells();
  std::size_t next = 0;
  ReadStoreInPieces(kMiningFile, cells.size() * 2, 1 << 18, [&](std::span<const std::uint8_t> bytes) {
    MiningCell* to = cells.data() + next;
    const std::size_t count = bytes.size() / 2;
    for (std::size_t i = 0; i < count; ++i) to[i] = MiningCell{bytes[2 * i], bytes[2 * i + 1]};
    next += count;
  });
}

// The stored state, but for the running flag, which start-up sets after the
// load; sieges do not outlive a restart.
void Read_World_State(const std::vector<std::uint8_t>& world) {
  ByteReader in(world);
  in.Skip(4);
  WorldStateRecord read;
  ReadRecord(in, read);
  read.WorldRunning = WorldState.WorldRunning;
  read.WarStarted1 = 0;
  read.WarStarted2 = 0;
  read.WarStarted3 = 0;
  read.WarStarted4 = 0;
  // A direction off the compass would stop the wind from ever turning again.
  switch (read.WindDirection) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
      break;
    default:
      read.WindDirection = 6;
  }
  WorldState = read;
}

void Read_Motd(std::span<const std::uint8_t> image) { Read_Motd_Image(image, MotdLines); }
void Read_Admin_Motd(std::span<const std::uint8_t> image) { Read_Motd_Image(image, AdminMotdLines); }

struct KeptStore {
  const char* name;
  void (*read)(std::span<const std::uint8_t>);
};

// The stores saved with the world that are not the map's: the messages of the
// day, the bans and the ban exceptions are about the players and their
// addresses, so a new world keeps them in force.
const std::array<KeptStore, 5>& Kept_Stores() {
  static const std::array<KeptStore, 5> kept = {{{kMotdFile, Read_Motd},
                                                 {kAdminMotdFile, Read_Admin_Motd},
                                                 {kTempBanFile, Read_TempBans_Image},
                                                 {kIpBanFile, Read_IpBans_Image},
                                                 {kIpExceptionFile, Read_IpExceptions_Image}}};
  return kept;
}

// Instead of a load: what is not the map's is read back, the map's files of
// the old world go aside and a new world is made. The kept stores are read
// first, so that one which cannot be read fails the load with every file
// still where it was; a data folder that never held them has none to read.
void New_World_Instead(bool conquestMayStart) {
  std::vector<const char*> names;
  for (const KeptStore& store : Kept_Stores()) {
    names.push_back(store.name);
    if (StoreFileExists(store.name)) LoadStore(store.name, store.read);
  }
  Move_Old_World_Stores(names);
  if (conquestMayStart && Settings.CONQUEST)
    modConquest_New_Game();
  else
    modWorld_Create_World(0);
}

// The load itself; stage tells how far it got. False when a new world was made instead.
bool Load(int& stage) {
  modWorld_Finish_Interrupted_Save();
  modWorld_Remove_Save_Leftovers();
  if (!StoreFileExists(kWorldFile)) {
    New_World_Instead(true);
    return false;
  }
  stage = 1;
  const std::vector<std::uint8_t> world = ReadStoreFile(kWorldFile);
  if (world.size() < 4) Raise_Bad_Length(kWorldFile);
  ByteReader header(world);
  if (header.I32() != Settings.MAPSIZE) {
    New_World_Instead(false);
    return false;
  }
  if (world.size() != 4 + kWorldStateRecordSize) Raise_Bad_Length(kWorldFile);
  Read_World_State(world);

  ReadStoreInto(kElevationFile, Elevation_Map.RawBytes());
  modWorld_Calc_Average_Elevation_Map();
  ReadStoreInto(kSurfaceWaterFile, SurfaceWater.RawBytes());
  if (Sim_Layers_In_Use()) {
    Read_Sim_Layer(kGroundWaterFile, GroundWater_Map.RawBytes());
    Read_Sim_Layer(kAirWaterFile, AirWater_Map.RawBytes());
    Read_Sim_Layer(kAirRainFile, AirRain_Map.RawBytes());
  }
  ReadStoreInto(kGrassFile, Grass_Map.RawBytes());
  // The tiles depend on nothing read from here on: they are computed beside
  // the rest of the reading, which is most of the load's time otherwise.
  Init_Waterside_Data();
  Every_Background_Tile_Beside tiles;
  Read_Mining_Layer();
  ReadStoreInto(kTerrainFile, Terrain_Map.RawBytes());
  ReadStoreInto(kItemMapFile, MapItems.RawBytes());

  stage = 2;
  LoadStore(kMotdFile, Read_Motd);
  LoadStore(kAdminMotdFile, Read_Admin_Motd);

  stage = 3;
  LoadStore(kLandOwnerMapFile, [](const auto& bytes) { Read_Land_Owner_Map_Image(bytes); });
  LoadStore(kMonsterSpawnMapFile, [](const auto& bytes) { Read_Monster_Spawn_Map_Image(bytes); });

  stage = 4;
  tiles.Wait();

  stage = 5;
  LoadStore(kItemFile, [](const auto& bytes) { Read_Items_Image(bytes); });
  // No fast event of the last run is queued in this one.
  for (int i = 1; i <= Items.Upper(); ++i) Items.at(i).FastEventQueued = 0;

  stage = 6;
  LoadStore(kItemSpawnFile, [](const auto& bytes) { Read_ItemSpawns_Image(bytes); });

  stage = 7;
  LoadStore(kMonsterSpawnFile, [](const auto& bytes) { Read_MonsterSpawns_Image(bytes); });
  for (MonsterSpawnRecord& spawn : MonsterSpawns) {
    spawn.MonsterIndex = 0;
    spawn.PlayerIndex = 0;
  }

  stage = 8;
  LoadStore(kStreamFile, [](const auto& bytes) { Read_Streams_Image(bytes); });
  LoadStore(kFishAreaFile, [](const auto& bytes) { Read_FishAreas_Image(bytes); });
  LoadStore(kTempBanFile, Read_TempBans_Image);
  LoadStore(kIpBanFile, Read_IpBans_Image);

  stage = 9;
  LoadStore(kItemTextFile, [](const auto& bytes) { Read_ItemTexts_Image(bytes); });

  stage = 10;
  LoadStore(kIpExceptionFile, Read_IpExceptions_Image);
  LoadStore(kContainerFile, [](const auto& bytes) { Read_Containers_Image(bytes); });

  stage = 11;
  LoadStore(kJailFile, [](const auto& bytes) { Read_Jail_Image(bytes, JailRecord); });
  LoadStore(kVolcanoFile, [](const auto& bytes) { Read_Volcanoes_Image(bytes); });
  LoadStore(kLavaFile, [](const auto& bytes) { Read_LavaFlows_Image(bytes); });

  stage = 12;
  Clean_Bad_Items();
  return true;
}

}  // namespace

void modWorld_Load_World() {
  modWorld_Wait_For_Save();
  // The traders' entries go back to the saved ones with the world.
  modMonster_Forget_Traders();
  int stage = 0;
  g_made_new_world = false;
  try {
    if (Load(stage)) {
      World_Unsaveable = 0;
      Add_Log("World Loaded");
    } else {
      g_made_new_world = true;
    }
  } catch (...) {  // not the guard: a failed load must also mark the world unsaveable
    LogErrorLine("Error: modWorld_Load_World : " + CurrentErrorDescription() + " : stage=" + std::to_string(stage));
    Add_Log("FATAL!!!!! : ERROR LOAD WORLD");
    World_Unsaveable = -1;
  }
  // A world of another size needs buffers of its size before its first save, and its first tick.
  modWorld_Prepare_Save_Buffers();
  modWorld_Prepare_Passes();
}

bool modWorld_Load_Made_New_World() { return g_made_new_world; }
