#include "world/stores/world_save.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "accounts/bans/ban_files.h"
#include "core/settings/settings.h"
#include "guilds/apartments.h"
#include "guilds/guild_records.h"
#include "guilds/guild_store.h"
#include "guilds/land_parcel_image.h"
#include "items/carried/economy.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "items/stores/item_record_image.h"
#include "items/stores/item_store_images.h"
#include "moderation/appeals.h"
#include "moderation/history.h"
#include "moderation/mail.h"
#include "moderation/moderation_store_images.h"
#include "moderation/posts.h"
#include "moderation/rules.h"
#include "modes/factions.h"
#include "modes/thralls.h"
#include "modes/tribunal.h"
#include "modes/tribunal_tasks.h"
#include "monsters/monster_spawn_images.h"
#include "npcs/races.h"
#include "npcs/traders.h"
#include "platform/data_folder.h"
#include "platform/event_loop.h"
#include "platform/save_journal.h"
#include "players/player_record.h"
#include "players/store/pending_characters.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "players/store/player_record_image.h"
#include "testkit/byte_patterns.h"
#include "testkit/world_fixture.h"
#include "world/stores/nature_store_images.h"
#include "world/stores/world_state_image.h"
#include "world/terrain/background_all.h"
#include "world/terrain/world_create.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

constexpr int kSide = 120;  // parcels 0..5, spawn sectors 0..1

template <class T>
void FillGrid(CheckedGrid<T>& grid, unsigned seed) {
  const auto bytes = grid.RawBytes();
  const std::vector<std::uint8_t> pattern = Pattern(bytes.size(), seed);
  std::memcpy(bytes.data(), pattern.data(), bytes.size());
}

template <class T, class Read>
void FillTable(CheckedTable<T>& table, int upper, std::size_t size, Read read) {
  table.Redim(upper, false);
  for (int i = table.Lower(); i <= upper; ++i) table.at(i) = PatternRecord<T>(size, read, static_cast<unsigned>(i));
}

template <class T, class Read>
void FillRecordGrid(CheckedGrid<T>& grid, std::size_t size, Read read) {
  unsigned seed = 0;
  for (T& cell : grid.Cells()) cell = PatternRecord<T>(size, read, seed++);
}

// Everything the world save keeps, as it stood.
struct Stores {
  WorldStateRecord state;
  CheckedGrid<std::uint8_t> elevation, water, terrain, grass, groundWater, airRain;
  CheckedGrid<std::int16_t> airWater;
  CheckedGrid<MiningCell> mining;
  CheckedGrid<std::int32_t> mapItems;
  CheckedGrid<LandParcel> land;
  CheckedGrid<MonsterSpawnSector> spawnSectors;
  CheckedTable<ItemRecord> items;
  CheckedTable<ItemSpawnRecord> itemSpawns;
  CheckedTable<ItemTextRecord> itemTexts;
  CheckedTable<ContainerRecord> containers;
  CheckedTable<MonsterSpawnRecord> monsterSpawns;
  CheckedTable<StreamRecord> streams;
  CheckedTable<FishAreaRecord> fishAreas;
  CheckedTable<VolcanoRecord> volcanoes, lava;
  CheckedTable<BanRecord> tempBans, ipBans;
  CheckedTable<IpExceptionRecord> exceptions;
  JailPointRecord jail;
  MotdText motd = Blank_Motd();
  MotdText adminMotd = Blank_Motd();

  static Stores Now() {
    Stores s;
    s.state = WorldState;
    s.elevation = Elevation_Map;
    s.water = SurfaceWater;
    s.terrain = Terrain_Map;
    s.grass = Grass_Map;
    s.groundWater = GroundWater_Map;
    s.airRain = AirRain_Map;
    s.airWater = AirWater_Map;
    s.mining = Mining_Map;
    s.mapItems = MapItems;
    s.land = Land_Owner_Map;
    s.spawnSectors = Monster_Spawn_Map;
    s.items = Items;
    s.itemSpawns = ItemSpawns;
    s.itemTexts = ItemTexts;
    s.containers = Containers;
    s.monsterSpawns = MonsterSpawns;
    s.streams = Streams;
    s.fishAreas = FishAreas;
    s.volcanoes = Volcanoes;
    s.lava = LavaFlows;
    s.tempBans = TempBans;
    s.ipBans = IpBans;
    s.exceptions = IpExceptions;
    s.jail = JailRecord;
    s.motd = MotdLines;
    s.adminMotd = AdminMotdLines;
    return s;
  }
};

template <class T>
std::vector<T> CellsOf(const CheckedGrid<T>& grid) {
  return {grid.Cells().begin(), grid.Cells().end()};
}

template <class T>
void ExpectSameTable(const CheckedTable<T>& expected, const CheckedTable<T>& actual, const char* name) {
  ASSERT_EQ(actual.Lower(), expected.Lower()) << name;
  ASSERT_EQ(actual.Upper(), expected.Upper()) << name;
  for (int i = expected.Lower(); i <= expected.Upper(); ++i) {
    EXPECT_TRUE(actual.at(i) == expected.at(i)) << name << " record " << i;
  }
}

class WorldSave : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Characters another test left online or waiting for a save are none of
    // this world's.
    Pending_Characters_Init();
    for (int i = Player.Lower(); i <= Player.Upper(); ++i) Player.at(i) = BlankPlayer;
    // Nor is the trader stock another test read or stored.
    modMonster_Forget_Traders();
    UseDemoContent();
    // Item definition 1 exists, so no stored item is cleaned away at the load.
    ItemDefs.Redim(1, false);
    ItemDefs.at(1).Defined = -1;
    // The thralls as start-up reads them from this empty folder: ten blank
    // bonds that every save writes. The apartments likewise: ten free rooms.
    modBitch_Init();
    modApartment_Init();
    // Likewise the guilds: 100 empty slots.
    modGuild_Init();
    // The factions likewise: five free slots.
    modFaction_Init();
    // And the tribunal's ten free task slots.
    modTribunal_Init();
    // The races: one free slot, five free alliance entries, no race monster;
    // the message stores at their first sizes.
    modRace_Clear();
    RaceAllies.Redim(0, false);
    RaceAllies.Redim(kRaceAllyMinimum, false);
    hlog.Reset();
    Appeals.Reset();
    Rules.Reset();
    Mails.Reset();
    post.Reset();
  }
  void TearDown() override {
    ItemDefs.Redim(-1, false);
    Tribunal_Tasks_Reset();
    WorldTest::TearDown();
  }

  // Every layer, table and record filled with bytes that differ from their
  // neighbours and from zero, the tables grown past their first sizes.
  void FillEverything() {
    WorldState = PatternRecord<WorldStateRecord>(kWorldStateRecordSize, ReadRecord<WorldStateRecord>);
    FillGrid(Elevation_Map, 1);
    FillGrid(SurfaceWater, 2);
    FillGrid(Terrain_Map, 3);
    FillGrid(Grass_Map, 4);
    FillGrid(MapItems, 5);
    if (Sim_Layers_In_Use()) {
      FillGrid(GroundWater_Map, 6);
      FillGrid(AirWater_Map, 7);
      FillGrid(AirRain_Map, 8);
    }
    unsigned n = 0;
    for (MiningCell& cell : Mining_Map.Cells()) {
      cell = {static_cast<std::uint8_t>(n % 251 + 1), static_cast<std::uint8_t>(n % 241 + 2)};
      ++n;
    }
    FillRecordGrid(Land_Owner_Map, kLandParcelSize, ReadRecord<LandParcel>);
    FillRecordGrid(Monster_Spawn_Map, kMonsterSpawnSectorSize, ReadRecord<MonsterSpawnSector>);
    FillTable(Items, 30, kItemRecordSize, ReadRecord<ItemRecord>);
    for (ItemRecord& item : Items) item.ItemID = 1;
    FillTable(ItemSpawns, 60, kItemSpawnRecordSize, ReadRecord<ItemSpawnRecord>);
    FillTable(ItemTexts, 55, kItemTextRecordSize, ReadRecord<ItemTextRecord>);
    FillTable(Containers, 52, kContainerRecordSize, ReadRecord<ContainerRecord>);
    FillTable(MonsterSpawns, 57, kMonsterSpawnRecordSize, ReadRecord<MonsterSpawnRecord>);
    FillTable(Streams, 120, kStreamRecordSize, ReadRecord<StreamRecord>);
    FillTable(FishAreas, 25, kFishAreaRecordSize, ReadRecord<FishAreaRecord>);
    FillTable(Volcanoes, 7, kVolcanoRecordSize, ReadRecord<VolcanoRecord>);
    FillTable(LavaFlows, 55, kVolcanoRecordSize, ReadRecord<VolcanoRecord>);
    FillTable(TempBans, 40, kBanRecordSize, ReadRecord<BanRecord>);
    FillTable(IpBans, 21, kBanRecordSize, ReadRecord<BanRecord>);
    FillTable(IpExceptions, 22, kIpExceptionRecordSize, ReadRecord<IpExceptionRecord>);
    Read_Jail_Image(Pattern(kJailRecordSize), JailRecord);
    Read_Motd_Image(Pattern(kMotdSize, 1), MotdLines);
    Read_Motd_Image(Pattern(kMotdSize, 2), AdminMotdLines);
  }

  // A process that has just read its settings: every grid and table as start-up sizes them.
  void Restart() {
    Size(kSide, Settings.SIMRULES != 0);
    modWorld_Init_State();
    modItem_Create_Pool();
    JailRecord = JailPointRecord{};
    MotdLines = Blank_Motd();
    AdminMotdLines = Blank_Motd();
  }

  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      if (entry.is_regular_file())
        files[entry.path().filename().string()] = folder.Read(entry.path().filename().string());
    }
    return files;
  }
};

TEST_F(WorldSave, ASaveThenALoadGivesBackEveryLayerTableAndRecord) {
  Size(kSide, true);
  FillEverything();
  // The patterned items share container records; the repair would part them.
  Settings.SKIPITEMFIX = -1;
  Stores saved = Stores::Now();
  modWorld_Save_World();
  ASSERT_TRUE(Logged("Global: World saved")) << Log();

  Restart();
  World_Running = -1;
  modWorld_Load_World();
  ASSERT_TRUE(Logged("World Loaded")) << Log();

  // What the load sets afresh: the running flag is start-up's, sieges and
  // queued events do not outlive a restart, spawned monsters are gone.
  saved.state.WorldRunning = -1;
  saved.state.WarStarted1 = saved.state.WarStarted2 = saved.state.WarStarted3 = saved.state.WarStarted4 = 0;
  // A wind off the compass comes back blowing east.
  const std::int16_t wind = saved.state.WindDirection;
  if (wind < 1 || wind > 9 || wind == 5) saved.state.WindDirection = 6;
  for (int i = 1; i <= saved.items.Upper(); ++i) saved.items.at(i).FastEventQueued = 0;
  for (MonsterSpawnRecord& spawn : saved.monsterSpawns) spawn.PlayerIndex = spawn.MonsterIndex = 0;
  ASSERT_NE(saved.items.at(0).FastEventQueued, 0) << "item 0 is left as read";

  const Stores loaded = Stores::Now();
  EXPECT_TRUE(loaded.state == saved.state);
  EXPECT_EQ(CellsOf(Elevation_Map), CellsOf(saved.elevation));
  EXPECT_EQ(CellsOf(SurfaceWater), CellsOf(saved.water));
  EXPECT_EQ(CellsOf(Terrain_Map), CellsOf(saved.terrain));
  EXPECT_EQ(CellsOf(Grass_Map), CellsOf(saved.grass));
  EXPECT_EQ(CellsOf(GroundWater_Map), CellsOf(saved.groundWater));
  EXPECT_EQ(CellsOf(AirWater_Map), CellsOf(saved.airWater));
  EXPECT_EQ(CellsOf(AirRain_Map), CellsOf(saved.airRain));
  EXPECT_TRUE(CellsOf(Mining_Map) == CellsOf(saved.mining));
  EXPECT_EQ(CellsOf(MapItems), CellsOf(saved.mapItems));
  EXPECT_TRUE(CellsOf(Land_Owner_Map) == CellsOf(saved.land));
  EXPECT_TRUE(CellsOf(Monster_Spawn_Map) == CellsOf(saved.spawnSectors));
  ExpectSameTable(saved.items, Items, "Items");
  ExpectSameTable(saved.itemSpawns, ItemSpawns, "ItemSpawns");
  ExpectSameTable(saved.itemTexts, ItemTexts, "ItemTexts");
  ExpectSameTable(saved.containers, Containers, "Containers");
  ExpectSameTable(saved.monsterSpawns, MonsterSpawns, "MonsterSpawns");
  ExpectSameTable(saved.streams, Streams, "Streams");
  ExpectSameTable(saved.fishAreas, FishAreas, "FishAreas");
  ExpectSameTable(saved.volcanoes, Volcanoes, "Volcanoes");
  ExpectSameTable(saved.lava, LavaFlows, "LavaFlows");
  ExpectSameTable(saved.tempBans, TempBans, "TempBans");
  ExpectSameTable(saved.ipBans, IpBans, "IpBans");
  ExpectSameTable(saved.exceptions, IpExceptions, "IpExceptions");
  EXPECT_TRUE(JailRecord == saved.jail);
  EXPECT_TRUE(MotdLines == saved.motd);
  EXPECT_TRUE(AdminMotdLines == saved.adminMotd);
  // The patterned parcels name owners the directory does not hold: the list
  // of land owners logs each of them and goes on. Nothing else may fail.
  for (const std::string& line : LogLines()) {
    if (line.find("Error") != std::string::npos) {
      EXPECT_EQ(line.rfind("Error_modMisc_Export_Land_Owners : Subscript out of range : UUID = ", 0), 0u) << line;
    }
  }

  // The tiles, computed beside the reading, are what the whole-map pass gives
  // for the loaded layers (the scripted game draw is the same for both).
  const std::vector<std::int16_t> tiles(Background_Map.Cells().begin(), Background_Map.Cells().end());
  EXPECT_GT(std::count_if(tiles.begin(), tiles.end(), [](std::int16_t t) { return t != 0; }), kSide * kSide);
  std::fill(Background_Map.Cells().begin(), Background_Map.Cells().end(), std::int16_t{0});
  Update_Every_Background_Tile();
  EXPECT_TRUE(std::equal(tiles.begin(), tiles.end(), Background_Map.Cells().begin(), Background_Map.Cells().end()));
}

TEST_F(WorldSave, EveryFileHasItsExactSize) {
  Size(kSide);
  Items.Redim(2000, false);
  modWorld_Save_World();
  const std::size_t cells = (kSide + 1) * (kSide + 1);
  const std::map<std::string, std::size_t> expected = {
      {"world.dat", 4 + 255},
      {"elevation.map", cells},
      {"surfacewater.map", cells},
      {"grass.map", 2 * cells},
      {"mining.map", 2 * cells},
      {"terrain.map", cells},
      {"item.map", 4 * 2 * cells},
      {"motd.dat", 1200},
      {"adminmotd.dat", 1200},
      {"landownermap.dat", 6 * 6 * 83},
      {"monsterspawnmap.dat", 2 * 2 * 2 * 131},
      {"item.dat", 4 + 2001 * 139},
      {"itemspawn.dat", 4 + 51 * 137},
      {"monsterspawn.dat", 4 + 51 * 123},
      {"stream.dat", 4 + 100 * 64},
      {"fisharea.dat", 4 + 20 * 8},
      {"tempban.dat", 4 + 21 * 131},
      {"tempipban.dat", 4 + 21 * 131},
      {"ipexceptionban.dat", 4 + 21 * 127},
      {"itemtext.dat", 4 + 51 * 257},
      {"itemcontainer.dat", 4 + 51 * 2837},
      {"jail.dat", 57},
      {"volcano.dat", 4 + 5 * 59},
      {"lava.dat", 4 + 50 * 59},
      {"bitch.dat", 4 + 10 * 119},
      {"apartment.dat", 4 + 10 * 128},
      {"guild.dat", 4 + 100 * 13745},
      {"faction.dat", 4 + 5 * 1462},
      {"tribunaltask.dat", 8 + 10 * 256},
      {"race.dat", 4 + 1265},
      {"monsterrace.dat", 117},
      {"raceally.dat", 2 + 5 * 1603},
      {"history.dat", 41404},
      {"appeal.dat", 64204},
      {"rules.dat", 3074},
      {"mail.dat", 3534},
      {"post.dat", 3564},
  };
  const auto files = Files();
  for (const auto& [name, size] : expected) {
    ASSERT_TRUE(files.count(name)) << name;
    EXPECT_EQ(files.at(name).size(), size) << name;
  }
  for (const char* simOnly : {"groundwater.map", "airwater.map", "airrain.map"}) EXPECT_FALSE(files.count(simOnly));
  EXPECT_EQ(LittleAt(std::vector<std::uint8_t>(files.at("world.dat").begin(), files.at("world.dat").end()), 0, 4),
            kSide);
}

// Two running races of one name share their plane file; the commit takes it
// once (the later race's plane), where a second copy would refuse the whole save.
TEST_F(WorldSave, TwoRacesOfOneNameWriteTheirPlaneOnceInTheCommit) {
  Size(kSide);
  Races.Redim(2, false);
  RaceMap.Redim(2, false);
  for (int slot = 1; slot <= 2; ++slot) {
    Races.at(slot).Active = -1;
    Races.at(slot).Name.Assign("Orcs");
    RaceMap.at(slot).Reset();
    RaceMap.at(slot).at(3, 2) = static_cast<std::uint8_t>(slot);
  }
  modWorld_Save_World();
  EXPECT_TRUE(Logged("Global: World saved")) << Log();
  const std::string plane = Files().at("Orcs.race.map");
  ASSERT_EQ(plane.size(), static_cast<std::size_t>((kSide + 1) * (kSide + 1)));
  EXPECT_EQ(plane[3 + 2 * (kSide + 1)], 2);
  EXPECT_EQ(Files().at("race.dat").size(), 4u + 2 * 1265u);
}

TEST_F(WorldSave, TheThrallBondsGoInTheWorldCommitOnlyOnceTheirFileWasRead) {
  Size(kSide);
  ThrallRecord& bond = Thralls.at(1);
  bond.InUse = -1;
  bond.ThrallUUID = 2;
  bond.OwnerUUID = 1;
  bond.TotalXP = 300;
  modWorld_Save_World();
  const std::vector<std::uint8_t> image = Thralls_Image();
  EXPECT_EQ(Files().at("bitch.dat"), std::string(image.begin(), image.end()));

  // A start-up that cannot read the file leaves the table blank: no save may
  // write that over the bonds the file may still hold.
  std::filesystem::remove(folder.File("bitch.dat"));
  std::filesystem::create_directories(folder.File("bitch.dat/unreadable"));
  modBitch_Init();
  std::filesystem::remove_all(folder.File("bitch.dat"));
  modWorld_Save_World();
  EXPECT_TRUE(Logged("Global: World saved")) << Log();
  EXPECT_FALSE(std::filesystem::exists(folder.File("bitch.dat")));
}

TEST_F(WorldSave, TheNoteLinesTimeEachGroupInOrder) {
  Size(kSide, true);
  Settings.SKIPITEMFIX = -1;
  modWorld_Save_World();
  std::vector<std::string> notes;
  for (const std::string& line : LogLines()) {
    if (line.rfind("NOTE: ", 0) == 0 || line.rfind("Global: ", 0) == 0) notes.push_back(line);
  }
  const std::vector<std::string> expected = {
      "NOTE: fix items/containers : 0", "NOTE: map part 1 : 0", "NOTE: sim maps : 0",
      "NOTE: maps part 2 : 0",          "NOTE: item map : 0",   "NOTE: maps part 3 : 0",
      "NOTE: maps part 4 : 0",          "NOTE: items : 0",      "NOTE: spawns : 0",
      "NOTE: maps part 5 : 0",          "NOTE: bans : 0",       "NOTE: item misc : 0",
      "NOTE: online players : 0",       "Global: World saved"};
  EXPECT_EQ(notes, expected);
}

TEST_F(WorldSave, ASaveThatFailsPartWayLeavesThePreviousFilesWhole) {
  Size(kSide);
  FillEverything();
  modWorld_Save_World();
  const auto before = Files();
  const std::uint8_t height = Elevation_Map(5, 5);

  Elevation_Map(5, 5) = static_cast<std::uint8_t>(height + 1);
  Items.at(3).Quantity = 999;
  std::filesystem::remove(folder.File("lava.dat"));  // the last file of the save cannot be replaced
  std::filesystem::create_directories(folder.File("lava.dat/in-the-way"));
  ClearLog();
  modWorld_Save_World();
  EXPECT_TRUE(Logged("Error: modWorld_Save_World : cannot replace ")) << Log();
  EXPECT_FALSE(Logged("World saved"));

  auto after = Files();
  for (const auto& [name, bytes] : before) {
    if (name == "lava.dat") continue;
    EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name << " changed";
  }
  for (const auto& [name, bytes] : after) EXPECT_TRUE(before.count(name)) << name << " was left behind";

  std::filesystem::remove_all(folder.File("lava.dat"));
  folder.Write("lava.dat", before.at("lava.dat"));
  Restart();
  modWorld_Load_World();
  EXPECT_TRUE(Logged("World Loaded"));
  EXPECT_EQ(Elevation_Map(5, 5), height);
}

TEST_F(WorldSave, AFailedLoadKeepsEverySaveOffTheStoresUntilALoadSucceeds) {
  Size(kSide);
  FillEverything();
  modWorld_Save_World();
  const auto good = Files();
  std::string item = good.at("item.dat");
  item[0] = 40;  // one more item than the file holds
  folder.Write("item.dat", item);

  Restart();
  ClearLog();
  modWorld_Load_World();
  const std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Error: modWorld_Load_World : Input past end of file : item.dat : stage=5");
  EXPECT_EQ(lines.back(), "FATAL!!!!! : ERROR LOAD WORLD");
  EXPECT_NE(World_Unsaveable, 0);

  const auto damaged = Files();
  modWorld_Save_World();
  EXPECT_TRUE(Logged("the world was not saved"));
  EXPECT_FALSE(Logged("World saved"));
  EXPECT_TRUE(Files() == damaged);
  EXPECT_FALSE(Save_TempBans());
  EXPECT_TRUE(Files() == damaged);

  folder.Write("item.dat", good.at("item.dat"));
  modWorld_Load_World();
  EXPECT_TRUE(Logged("World Loaded"));
  modWorld_Save_World();
  EXPECT_TRUE(Logged("Global: World saved"));
}

TEST_F(WorldSave, ANewWorldAlsoLiftsTheBlockOfAFailedLoad) {
  Size(kSide);
  World_Unsaveable = -1;
  Set_Creation_Seed(5);
  modWorld_Create_World(0);
  EXPECT_EQ(World_Unsaveable, 0);
  modWorld_Save_World();
  EXPECT_TRUE(Logged("Global: World saved"));
}

TEST_F(WorldSave, WithoutAStoredWorldOfThisSizeTheOldFilesGoAsideAndANewWorldIsMade) {
  struct Case {
    const char* name;
    bool keepWorldFile;
  } cases[] = {{"another map size", true}, {"world.dat missing", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    Size(kSide);
    FillTable(TempBans, 40, kBanRecordSize, ReadRecord<BanRecord>);
    FillTable(IpBans, 21, kBanRecordSize, ReadRecord<BanRecord>);
    FillTable(IpExceptions, 22, kIpExceptionRecordSize, ReadRecord<IpExceptionRecord>);
    Read_Motd_Image(Pattern(kMotdSize, 1), MotdLines);
    Read_Motd_Image(Pattern(kMotdSize, 2), AdminMotdLines);
    modWorld_Save_World();
    if (!c.keepWorldFile) std::filesystem::remove(folder.File("world.dat"));
    const auto old = Files();

    Size(kSide + 20);
    MotdLines = Blank_Motd();
    AdminMotdLines = Blank_Motd();
    Set_Creation_Seed(77);
    ClearLog();
    modWorld_Load_World();
    const std::string moved = folder.Path() + "/old-world-20110315-120000";
    EXPECT_TRUE(Logged("modWorld_Load_World : the files of the previous world were moved to " + moved)) << Log();
    EXPECT_TRUE(Logged("modWorld_Create_World : seed = 77"));
    EXPECT_FALSE(Logged("World Loaded"));
    for (const auto& [name, bytes] : old) {
      // The bans, their exceptions and the messages of the day are not the
      // map's: they stay where they are, read back into the new world.
      if (name == "tempban.dat" || name == "tempipban.dat" || name == "ipexceptionban.dat" || name == "motd.dat" ||
          name == "adminmotd.dat") {
        EXPECT_EQ(folder.Read(name), bytes) << name;
        EXPECT_FALSE(folder.Exists("old-world-20110315-120000/" + name)) << name;
        continue;
      }
      // The market's counters are saved with the world but belong to none:
      // start-up reads them, and a new world keeps them. The tames, the
      // thrall bonds, the factions, the rented rooms and the guilds stay, as the
      // characters they belong to do, and the tribunal's tasks (start-up read
      // the rooms and the tasks before the world); so do the races, their
      // monsters and alliances, and the message stores, which have their own
      // readers too.
      if (name.find(".ini") != std::string::npos || name == "economy.dat" || name.rfind("tame", 0) == 0 ||
          name == "bitch.dat" || name == "apartment.dat" || name == "guild.dat" || name == "faction.dat" ||
          name == "Faction.dat" || name == "tribunaltask.dat" || name == "race.dat" || name == "monsterrace.dat" ||
          name == "raceally.dat" || name == "history.dat" || name == "appeal.dat" || name == "rules.dat" ||
          name == "mail.dat" || name == "post.dat")
        continue;
      EXPECT_FALSE(folder.Exists(name)) << name;
      EXPECT_EQ(folder.Read("old-world-20110315-120000/" + name), bytes) << name;
    }
    // The new world holds the bans, the exceptions and the messages of the day of the old one.
    const auto image = [](const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    EXPECT_EQ(image(TempBans_Image()), old.at("tempban.dat"));
    EXPECT_EQ(image(IpBans_Image()), old.at("tempipban.dat"));
    EXPECT_EQ(image(IpExceptions_Image()), old.at("ipexceptionban.dat"));
    EXPECT_EQ(image(Motd_Image(MotdLines)), old.at("motd.dat"));
    EXPECT_EQ(image(Motd_Image(AdminMotdLines)), old.at("adminmotd.dat"));
    // The new world is the generator's: the newcomers' island stands above the sea.
    EXPECT_GE(Elevation_Map(100, 100), 110);
    EXPECT_TRUE(Logged("Water Count = "));
  }
}

TEST_F(WorldSave, AMissingOreLayerIsNoFailure) {
  Size(kSide);
  modWorld_Save_World();
  std::filesystem::remove(folder.File("mining.map"));
  Restart();
  modWorld_Load_World();
  EXPECT_TRUE(Logged("World Loaded"));
}

TEST_F(WorldSave, SimulationLayersAreSavedAndLoadedOnlyUnderSimRules) {
  Size(kSide);
  folder.Write("groundwater.map", "not a layer of this world");
  modWorld_Save_World();
  Restart();
  modWorld_Load_World();
  EXPECT_TRUE(Logged("World Loaded"));
  EXPECT_EQ(folder.Read("groundwater.map"), "not a layer of this world");

  // A world saved without them gets empty ones when SIMRULES is switched on.
  std::filesystem::remove(folder.File("groundwater.map"));
  Size(kSide, true);
  FillGrid(GroundWater_Map, 3);
  ClearLog();
  modWorld_Load_World();
  EXPECT_TRUE(Logged("World Loaded"));
  EXPECT_TRUE(Logged("groundwater.map is missing; the layer starts empty"));
}

// A background save writes the characters waiting as they were when it was
// taken: one put again while the worker writes keeps waiting for the next save.
TEST_F(WorldSave, ABackgroundSaveWritesTheWaitingCharactersAsTakenAndKeepsLaterOnesWaiting) {
  struct BackgroundOff {
    ~BackgroundOff() { modWorld_Set_Background_Saves(false); }
  } off;
  Settings.SKIPITEMFIX = -1;
  Size(kSide, true);
  modWorld_Set_Background_Saves(true);
  PlayerRecord p;
  p.Name.Assign("Alda");
  Pending_Character_Put(2, p);
  modWorld_Save_World_In_Background();
  p.Name.Assign("Brek");
  Pending_Character_Put(2, p);
  ASSERT_TRUE(platform::RunEventLoopUntil([] { return !modWorld_Save_Running(); }, std::chrono::seconds(20)));
  ASSERT_FALSE(modWorld_Last_Save_Failed()) << Log();
  const std::string dat = Files().at("player.dat");
  ASSERT_EQ(dat.size(), 2 * kPlayerRecordSize);
  PlayerRecord stored;
  ReadPlayerRecordImage({reinterpret_cast<const std::uint8_t*>(dat.data()) + kPlayerRecordSize, kPlayerRecordSize},
                        stored);
  EXPECT_EQ(stored.Name.Trimmed(), "Alda");
  PlayerRecord waiting;
  ASSERT_TRUE(Pending_Character_Get(2, waiting));
  EXPECT_EQ(waiting.Name.Trimmed(), "Brek");
}

// Background saves copy the large stores, and build the images of those that
// grow with the world and of the characters online, into buffers made ready
// before the first save, so no save takes fresh memory on the loop (what
// stalled the first save of a large world); the copies are the stores of that
// moment, whichever save's buffer they were written into.
TEST_F(WorldSave, BackgroundSavesCopyIntoBuffersReadyBeforeTheirFirstSave) {
  struct BackgroundOff {
    ~BackgroundOff() {
      modWorld_Set_Background_Saves(false);
      PlayerDirectory.Redim(10, false);
      NextUUID = 0;
    }
  } off;
  Settings.SKIPITEMFIX = -1;
  const auto save = [&] {
    modWorld_Save_World_In_Background();
    ASSERT_TRUE(platform::RunEventLoopUntil([] { return !modWorld_Save_Running(); }, std::chrono::seconds(20)));
    ASSERT_FALSE(modWorld_Last_Save_Failed()) << Log();
  };
  const auto expect_layers_on_disk = [&](const char* when) {
    const auto files = Files();
    for (const auto& [name, bytes] :
         {std::pair{"elevation.map", Elevation_Map.RawBytes()}, std::pair{"grass.map", Grass_Map.RawBytes()},
          std::pair{"item.map", MapItems.RawBytes()}, std::pair{"groundwater.map", GroundWater_Map.RawBytes()}}) {
      EXPECT_EQ(files.at(name), std::string(bytes.begin(), bytes.end())) << name << " " << when;
    }
  };

  // Characters online, in player.dat and in the world, as a save takes them.
  constexpr int kOnline = 3;
  const auto character = [](int i, std::int16_t level) {
    PlayerRecord p;
    PlayerDat().Read(i, p);
    p.Level = level;
    return p;
  };
  const auto expect_characters_on_disk = [&](std::int16_t level, const char* when) {
    const std::string dat = Files().at("player.dat");
    ASSERT_EQ(dat.size(), kOnline * kPlayerRecordSize) << when;
    for (int i = 1; i <= kOnline; ++i) {
      PlayerRecord stored;
      ReadPlayerRecordImage(
          {reinterpret_cast<const std::uint8_t*>(dat.data()) + (i - 1) * kPlayerRecordSize, kPlayerRecordSize}, stored);
      EXPECT_EQ(stored.Name.Trimmed(), "Walker" + std::to_string(i)) << when;
      EXPECT_EQ(stored.Level, level) << "character " << i << " " << when;
    }
  };
  {
    PlayerDat file;
    for (int i = 1; i <= kOnline; ++i) {
      PlayerRecord p;
      p.InUse = -1;
      p.UUID = i;
      p.ClientName.Assign("account" + std::to_string(i));
      p.Name.Assign("Walker" + std::to_string(i));
      file.Write(i, p);
    }
  }
  modPlayer_Init_UUID();
  if (Player.Upper() < kOnline) modPlayer_Init_Slots(kOnline);
  const auto online = [&](std::int16_t level) {
    for (int i = 1; i <= kOnline; ++i) {
      PlayerAt(i) = character(i, level);
      PlayerAt(i).ConnectionIndex = static_cast<std::int16_t>(i);
    }
  };

  // And a running race, whose plane is copied like the layers.
  const auto expect_plane_on_disk = [&](std::uint8_t cell, const char* when) {
    const std::string plane = Files().at("Orcs.race.map");
    ASSERT_EQ(plane.size(), static_cast<std::size_t>((kSide + 1) * (kSide + 1))) << when;
    EXPECT_EQ(plane[3 + 2 * (kSide + 1)], cell) << when;
  };

  Size(kSide, true);
  FillEverything();
  online(20);
  Races.at(1).Active = -1;
  Races.at(1).Name.Assign("Orcs");
  RaceMap.at(1).Reset();
  RaceMap.at(1).at(3, 2) = 7;
  modWorld_Set_Background_Saves(true);
  save();
  EXPECT_EQ(modWorld_Last_Save_Fresh_Bytes(), 0u) << "the first save";
  expect_layers_on_disk("after the first save");
  expect_characters_on_disk(20, "after the first save");
  expect_plane_on_disk(7, "after the first save");
  FillGrid(Elevation_Map, 11);
  FillGrid(MapItems, 12);
  online(21);
  RaceMap.at(1).at(3, 2) = 8;
  save();
  EXPECT_EQ(modWorld_Last_Save_Fresh_Bytes(), 0u) << "the second save";
  expect_layers_on_disk("after the second save");
  expect_characters_on_disk(21, "after the second save");
  expect_plane_on_disk(8, "after the second save");
  modRace_Clear();

  // A world grown without a load (nothing makes buffers ready for it) costs
  // fresh memory once; the buffers it took serve the saves after it.
  Size(2 * kSide, true);
  FillEverything();
  save();
  EXPECT_GE(modWorld_Last_Save_Fresh_Bytes(), MapItems.RawBytes().size());
  save();
  EXPECT_EQ(modWorld_Last_Save_Fresh_Bytes(), 0u);

  // A load of a larger world makes them ready for its size before its first save.
  modWorld_Set_Background_Saves(false);
  Size(3 * kSide, true);
  FillEverything();
  modWorld_Save_World();
  Size(2 * kSide, true);
  modWorld_Set_Background_Saves(true);
  Size(3 * kSide, true);  // as a restart sizes the grids, before the load
  modWorld_Load_World();
  ASSERT_TRUE(Logged("World Loaded")) << Log();
  save();
  EXPECT_EQ(modWorld_Last_Save_Fresh_Bytes(), 0u) << "the first save after the load";
  expect_layers_on_disk("after the load");
}

// Making the buffers ready takes no save: a store whose file is held back
// (it could neither be read nor moved aside) is named in the log by the
// saves alone, which leave its file as it is.
TEST_F(WorldSave, MakingTheSaveBuffersReadyLogsNothingOfAStoreHeldBack) {
  struct Cleanup {
    ~Cleanup() {
      modWorld_Set_Background_Saves(false);
      std::filesystem::remove_all(platform::DataPath("rules.dat"));
      Rules.Load("modRule_Init");  // the store is free again
    }
  } cleanup;
  Settings.SKIPITEMFIX = -1;
  Size(kSide);
  std::filesystem::create_directories(folder.File("rules.dat/unreadable"));
  EXPECT_ANY_THROW(Rules.Load("modRule_Init"));
  ClearLog();
  modWorld_Set_Background_Saves(true);
  EXPECT_FALSE(Logged("rules.dat could not be read")) << Log();
  modWorld_Save_World_In_Background();
  ASSERT_TRUE(platform::RunEventLoopUntil([] { return !modWorld_Save_Running(); }, std::chrono::seconds(20)));
  EXPECT_TRUE(Logged("rules.dat could not be read and was not moved aside; it is not written over")) << Log();
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("rules.dat/unreadable")));
}

// A background save takes its copies on the loop (the layers with helper
// threads, the item tables as records whose images the worker writes) and
// writes landowner.txt on the worker: every file it leaves is the one the
// foreground save writes for the same world, the second time (copies kept
// from the first) as the first.
TEST_F(WorldSave, ABackgroundSaveWritesTheBytesOfAForegroundSave) {
  struct BackgroundOff {
    ~BackgroundOff() { modWorld_Set_Background_Saves(false); }
  } off;
  Settings.SKIPITEMFIX = -1;
  const auto background = [&] {
    modWorld_Set_Background_Saves(true);
    modWorld_Save_World_In_Background();
    EXPECT_TRUE(platform::RunEventLoopUntil([] { return !modWorld_Save_Running(); }, std::chrono::seconds(20)));
    EXPECT_FALSE(modWorld_Last_Save_Failed()) << Log();
    modWorld_Set_Background_Saves(false);
    return Files();
  };
  const auto foreground = [&] {
    modWorld_Save_World();
    EXPECT_FALSE(modWorld_Last_Save_Failed()) << Log();
    return Files();
  };
  const auto expect_same = [](const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b,
                              const char* when) {
    ASSERT_EQ(a.size(), b.size()) << when;
    for (const auto& [name, bytes] : a) {
      ASSERT_TRUE(b.contains(name)) << name << " " << when;
      EXPECT_TRUE(bytes == b.at(name)) << name << " " << when;
    }
  };

  Size(kSide, true);
  FillEverything();
  const auto first = foreground();
  ASSERT_TRUE(first.contains("landowner.txt"));
  expect_same(first, background(), "the first background save");

  FillGrid(MapItems, 21);
  FillGrid(Terrain_Map, 22);
  Mining_Map.at(3, 4).Amount = 77;
  FillTable(Items, 35, kItemRecordSize, ReadRecord<ItemRecord>);
  for (ItemRecord& item : Items) item.ItemID = 1;
  FillTable(Containers, 48, kContainerRecordSize, ReadRecord<ContainerRecord>);
  // The images built into the first save's buffers change too.
  Land_Owner_Map.Cells()[1].OwnerUUID = 4321;
  Monster_Spawn_Map.Cells()[1].Catagory = -777;
  guild.at(2).Bank = 75;
  Apartments.at(2).GoldBox = 75;
  post.at(2).InUse = -1;
  const auto later = background();
  expect_same(later, foreground(), "a later background save");
  for (const char* changed : {"item.dat", "landownermap.dat", "monsterspawnmap.dat", "guild.dat", "apartment.dat"}) {
    EXPECT_FALSE(later.at(changed) == first.at(changed)) << changed;
  }
}

TEST_F(WorldSave, ItemsWithoutADefinitionAreLoggedAndTakenOffTheirOwnCell) {
  Size(kSide);
  struct Case {
    std::int16_t id;
    std::int16_t x, y, z;
    bool onItsCell;
    const char* line;
    bool removed;
  } cases[] = {
      {-5, 10, 11, 0, true, "CLEANITEMNOTE: --- id=1 (10, 11, 0)", true},
      {-5, 12, 11, 0, false, "CLEANITEMNOTE: --- id=2 (12, 11, 0)", false},  // in a container
      {9, 13, 14, 1, true, "CLEANITEMNOTE: id=3 (13, 14, 1)", true},
      {9, 5000, -2, 7, false, "CLEANITEMNOTE: id=4 (5000, -2, 7)", false},  // nowhere on the map
      {1, 20, 20, 0, true, nullptr, false},
  };
  int i = 1;
  for (const Case& c : cases) {
    ItemRecord& item = Items.at(i);
    item.ItemID = c.id;
    item.Xpos = c.x;
    item.Ypos = c.y;
    item.Zpos = c.z;
    if (c.onItsCell) MapItems(c.x, c.y, c.z) = i;
    ++i;
  }
  // The item repair pass of the save would mend the records first; the load's
  // own cleaning is what is tested here.
  Settings.SKIPITEMFIX = -1;
  modWorld_Save_World();
  Restart();
  ClearLog();
  modWorld_Load_World();
  EXPECT_TRUE(Logged("World Loaded"));
  i = 1;
  for (const Case& c : cases) {
    if (c.line) {
      EXPECT_TRUE(Logged(c.line)) << c.line;
    }
    EXPECT_EQ(Items.at(i).ItemID == 0, c.removed) << "item " << i;
    if (c.onItsCell) {
      EXPECT_EQ(MapItems(c.x, c.y, c.z) == 0, c.removed) << "item " << i;
    }
    ++i;
  }
  EXPECT_FALSE(Logged("id=5 "));
}

// Which world the files hold, judged by the files the two saves wrote
// differently: "old", "new" or "mixed".
std::string Generation(const std::map<std::string, std::string>& now, const std::map<std::string, std::string>& oldSet,
                       const std::map<std::string, std::string>& newSet) {
  std::set<std::string> seen;
  for (const auto& [name, bytes] : newSet) {
    if (!oldSet.count(name) || oldSet.at(name) == bytes) continue;
    const auto it = now.find(name);
    seen.insert(it == now.end()                 ? "missing"
                : it->second == bytes           ? "new"
                : it->second == oldSet.at(name) ? "old"
                                                : "other");
  }
  return seen.size() == 1 ? *seen.begin() : "mixed";
}

bool HasSaveLeftovers(const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) {
    if (name == "worldsave.journal" || name.ends_with(".new")) return true;
  }
  return false;
}

class WorldSaveInterrupted : public WorldSave {
 protected:
  void SetUp() override {
    WorldSave::SetUp();
    Size(kSide, true);
    FillEverything();
    EconomyCounters.Redim(3, false);
    modWorld_Save_World();
    oldSet = Files();
    height = Elevation_Map(5, 5);
    Elevation_Map(5, 5) = static_cast<std::uint8_t>(height + 1);
    Items.at(3).Quantity = 999;
    WorldState.Minute = 17;
    // The prices belong to the same moment as the stock.
    EconomyCounters.at(2) = 55;
    // The last files of the save change too, so a set cut anywhere is seen mixed.
    FillTable(LavaFlows, 56, kVolcanoRecordSize, ReadRecord<VolcanoRecord>);
    Thralls.at(2).TotalXP = 75;
    Apartments.at(2).GoldBox = 75;
    guild.at(2).Bank = 75;
    NextTaskID = 40;
    RaceAllies.at(2).Catagory = 75;
    post.at(2).InUse = -1;
    // The steps of a whole save: the journal, each rename, the journal's removal.
    platform::SetJournalStepHook([this](std::size_t step) {
      steps = std::max(steps, step + 1);
      return true;
    });
    modWorld_Save_World();
    platform::SetJournalStepHook(nullptr);
    newSet = Files();
  }
  void TearDown() override {
    platform::SetJournalStepHook(nullptr);
    EconomyCounters.Redim(0, false);
    WorldSave::TearDown();
  }

  // The folder as a save left it.
  void PutSet(const std::map<std::string, std::string>& set) {
    for (const auto& [name, bytes] : Files()) {
      if (!set.count(name)) std::filesystem::remove(folder.File(name));
    }
    for (const auto& [name, bytes] : set) folder.Write(name, bytes);
  }
  void PutOldSet() { PutSet(oldSet); }

  // The new world in memory again (a load of the old one replaced it), and
  // the files a whole save of it writes.
  std::map<std::string, std::string> NewWorldInMemory() {
    PutSet(newSet);
    LoadAsANewStart();
    EXPECT_TRUE(Logged("World Loaded")) << Log();
    modWorld_Save_World();
    return Files();
  }

  // The next start: the stores read into a fresh process.
  void LoadAsANewStart() {
    Restart();
    ClearLog();
    modWorld_Load_World();
  }

  std::map<std::string, std::string> oldSet, newSet;
  std::uint8_t height = 0;
  std::size_t steps = 0;
};

TEST_F(WorldSaveInterrupted, AKillAtAnyStepOfTheSaveLoadsTheWholeOldOrTheWholeNewWorld) {
  ASSERT_GT(steps, 20u);
  ASSERT_EQ(Generation(newSet, oldSet, newSet), "new");
  ASSERT_NE(oldSet.at("economy.dat"), newSet.at("economy.dat"));
  for (std::size_t step = 0; step < steps; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    const auto saved = NewWorldInMemory();
    PutOldSet();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::SetJournalStepHook([step](std::size_t at) {
        if (at == step) ::_exit(0);  // as sudden as a kill: nothing is cleaned up
        return true;
      });
      modWorld_Save_World();
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save went past the step";
    if (step >= 2 && step + 1 < steps) {
      ASSERT_EQ(Generation(Files(), oldSet, saved), "mixed") << "the kill came between two renames";
    }

    LoadAsANewStart();
    ASSERT_TRUE(Logged("World Loaded")) << Log();
    const auto files = Files();
    EXPECT_EQ(Generation(files, oldSet, saved), step == 0 ? "old" : "new");
    EXPECT_EQ(Elevation_Map(5, 5), step == 0 ? height : height + 1);
    EXPECT_FALSE(HasSaveLeftovers(files));
    if (step == 0) {
      EXPECT_TRUE(Logged("NOTE: removed " + std::to_string(steps - 2) +
                         " temporary files of an interrupted save : .adminmotd.dat.new, "))
          << Log();
    } else {
      EXPECT_TRUE(Logged("NOTE: finished the interrupted world save of worldsave.journal : " +
                         std::to_string(std::min(steps - 2, steps - 1 - step)) + " files renamed now, " +
                         std::to_string(std::min(step - 1, steps - 2)) + " renamed before the interruption"))
          << Log();
    }
  }
}

TEST_F(WorldSaveInterrupted, ARenameThatFailsIsFinishedByTheNextStartOrTheNextSave) {
  for (const bool restart : {true, false}) {
    SCOPED_TRACE(restart ? "next start" : "next save");
    const auto saved = NewWorldInMemory();
    PutOldSet();
    platform::SetJournalStepHook([](std::size_t step) { return step != 13; });
    ClearLog();
    modWorld_Save_World();
    platform::SetJournalStepHook(nullptr);
    EXPECT_TRUE(Logged("Error: modWorld_Save_World : cannot replace ")) << Log();
    EXPECT_TRUE(Logged("worldsave.journal finishes the save")) << Log();
    EXPECT_FALSE(Logged("World saved"));
    EXPECT_EQ(Generation(Files(), oldSet, saved), "mixed");

    if (restart) {
      LoadAsANewStart();
      EXPECT_TRUE(Logged("World Loaded")) << Log();
      EXPECT_EQ(Elevation_Map(5, 5), height + 1);
    } else {
      ClearLog();
      modWorld_Save_World();
      EXPECT_TRUE(Logged("Global: World saved")) << Log();
    }
    EXPECT_TRUE(
        Logged("NOTE: finished the interrupted world save of worldsave.journal : 33 files renamed now, 12 renamed "
               "before the interruption"))
        << Log();
    EXPECT_EQ(Generation(Files(), oldSet, saved), "new");
    EXPECT_FALSE(HasSaveLeftovers(Files()));
  }
}

TEST_F(WorldSaveInterrupted, AJournalThatCannotBeFinishedKeepsTheLoadAndTheSavesOff) {
  platform::SetJournalStepHook([](std::size_t step) { return step != 5; });
  modWorld_Save_World();
  platform::SetJournalStepHook(nullptr);
  // The file the journal still has to replace has become a folder.
  std::filesystem::remove(folder.File("airwater.map"));
  std::filesystem::create_directories(folder.File("airwater.map/in-the-way"));
  const auto stuck = Files();
  LoadAsANewStart();
  EXPECT_TRUE(
      Logged("Error: modWorld_Load_World : the interrupted world save of worldsave.journal cannot be finished : cannot "
             "replace "))
      << Log();
  EXPECT_TRUE(Logged("FATAL!!!!! : ERROR LOAD WORLD"));
  modWorld_Save_World();
  EXPECT_FALSE(Logged("World saved"));
  EXPECT_TRUE(Files() == stuck);
}

TEST_F(WorldSave, AStoreLongerThanItsHeaderOrItsSizeIsALoadErrorNamingIt) {
  Size(kSide, true);
  FillEverything();
  modWorld_Save_World();
  const auto good = Files();
  for (const auto& [name, bytes] : good) {
    // economy.dat is read at start-up, not by the world's load.
    if (name.ends_with(".ini") || name.ends_with(".txt") || name.ends_with(".csv") || name == "economy.dat") continue;
    // The tames are read by their own loader before the world (npcs/tame_store_test.cpp).
    if (name.rfind("tame", 0) == 0) continue;
    // So is the whole monster population under SIMRULES (npcs/wildlife_store_test.cpp).
    if (name == "simmonster.dat") continue;
    // And the thralls (modes/thralls_test.cpp).
    if (name == "bitch.dat") continue;
    // And the apartments (guilds/apartments_test.cpp).
    if (name == "apartment.dat") continue;
    // And the guilds (guilds/guild_store_test.cpp).
    if (name == "guild.dat") continue;
    // And the factions (modes/factions_test.cpp).
    if (name == "faction.dat" || name == "Faction.dat") continue;
    // And the tribunal's tasks (modes/tribunal_tasks_test.cpp).
    if (name == "tribunaltask.dat") continue;
    // And the races with their monsters and alliances (npcs/races_test.cpp,
    // race_monsters_test.cpp, race_allies_test.cpp), and the message stores
    // (moderation/message_store_test.cpp).
    if (name == "race.dat" || name == "monsterrace.dat" || name == "raceally.dat" || name == "history.dat" ||
        name == "appeal.dat" || name == "rules.dat" || name == "mail.dat" || name == "post.dat")
      continue;
    SCOPED_TRACE(name);
    folder.Write(name, bytes + "x");
    Restart();
    ClearLog();
    modWorld_Load_World();
    EXPECT_TRUE(Logged("Error: modWorld_Load_World : Bad record length : " + name + " : stage=")) << Log();
    EXPECT_FALSE(Logged("World Loaded"));
    folder.Write(name, bytes);
  }
  World_Unsaveable = 0;
}

}  // namespace
