// The world's stores through the real server: a world written byte by byte
// is loaded, saved and loaded again by fresh processes without losing a byte;
// a world of another size goes aside; a broken store keeps every save off.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "accounts/bans/ban_files.h"
#include "base/byte_image.h"
#include "base/table_image.h"
#include "guilds/land_parcel_image.h"
#include "items/stores/item_record_image.h"
#include "items/stores/item_store_images.h"
#include "moderation/moderation_store_images.h"
#include "monsters/monster_spawn_images.h"
#include "testkit/byte_patterns.h"
#include "testkit/server_process.h"
#include "world/stores/nature_store_images.h"
#include "world/stores/world_state_image.h"

namespace {

// The spawn pass at start-up recounts the players of every spawn sector and
// resets the links of resting spawn points, so these two stores change.
bool Spawn_Store(const std::string& name) { return name == "monsterspawn.dat" || name == "monsterspawnmap.dat"; }

constexpr int kSide = 500;  // the demo world's MAPSIZE
constexpr std::size_t kCells = (kSide + 1) * (kSide + 1);

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A table file of count records from lower on, each filled by its own reader
// from pattern bytes; fix may then change fields the load resets.
template <class R, class Read, class Write, class Fix>
std::string TableFile(int lower, int upper, std::size_t size, Read read, Write write, Fix fix) {
  CheckedTable<R> table(lower, upper);
  for (int i = lower; i <= upper; ++i) {
    table.at(i) = PatternRecord<R>(size, read, static_cast<unsigned>(i));
    fix(i, table.at(i));
  }
  return Text(TableImage(table, size, write));
}

template <class R, class Read, class Write>
std::string TableFile(int lower, int upper, std::size_t size, Read read, Write write) {
  return TableFile<R>(lower, upper, size, read, write, [](int, R&) {});
}

// Every store of a world of the demo's size, none of it zero. What the load
// sets afresh is stored as the load leaves it, so a later save writes the
// same bytes back: no item needs cleaning (ItemID 0), no fast event is queued,
// no spawn point has a monster.
std::map<std::string, std::string> CraftedWorld() {
  std::map<std::string, std::string> files;
  ByteWriter world;
  world.I32(kSide);
  WorldStateRecord state = PatternRecord<WorldStateRecord>(kWorldStateRecordSize, ReadRecord<WorldStateRecord>);
  state.WarStarted1 = state.WarStarted2 = state.WarStarted3 = state.WarStarted4 = 0;
  // A calendar the game clock can run on for the test's few seconds without a new hour.
  state.Year = 2;
  state.Month = 3;
  state.Day = 4;
  state.Hour = 10;
  state.Minute = 0;
  state.Seconds = 0;
  state.WindDirection = 9;  // on the compass: the load keeps it as it is
  WriteRecord(world, state);
  files["world.dat"] = Text(world.Take());
  files["elevation.map"] = Text(Pattern(kCells, 1));
  files["surfacewater.map"] = Text(Pattern(kCells, 2));
  files["grass.map"] = Text(Pattern(2 * kCells, 3));
  files["mining.map"] = Text(Pattern(2 * kCells, 4));
  files["terrain.map"] = Text(Pattern(kCells, 5));
  files["item.map"] = Text(Pattern(8 * kCells, 6));
  files["motd.dat"] = Text(Pattern(kMotdSize, 7));
  files["adminmotd.dat"] = Text(Pattern(kMotdSize, 8));
  files["landownermap.dat"] = Text(Pattern(25 * 25 * kLandParcelSize, 9));                  // parcels 0..24
  files["monsterspawnmap.dat"] = Text(Pattern(2 * 10 * 10 * kMonsterSpawnSectorSize, 10));  // sectors 0..9
  files["jail.dat"] = Text(Pattern(kJailRecordSize, 11));
  files["item.dat"] = TableFile<ItemRecord>(0, 2500, kItemRecordSize, ReadRecord<ItemRecord>, WriteRecord<ItemRecord>,
                                            [](int i, ItemRecord& item) {
                                              item.ItemID = 0;
                                              if (i > 0) item.FastEventQueued = 0;
                                            });
  files["itemspawn.dat"] = TableFile<ItemSpawnRecord>(0, 70, kItemSpawnRecordSize, ReadRecord<ItemSpawnRecord>,
                                                      WriteRecord<ItemSpawnRecord>);
  files["monsterspawn.dat"] = TableFile<MonsterSpawnRecord>(
      0, 60, kMonsterSpawnRecordSize, ReadRecord<MonsterSpawnRecord>, WriteRecord<MonsterSpawnRecord>,
      [](int, MonsterSpawnRecord& spawn) { spawn.PlayerIndex = spawn.MonsterIndex = 0; });
  files["stream.dat"] =
      TableFile<StreamRecord>(1, 150, kStreamRecordSize, ReadRecord<StreamRecord>, WriteRecord<StreamRecord>);
  files["fisharea.dat"] =
      TableFile<FishAreaRecord>(1, 30, kFishAreaRecordSize, ReadRecord<FishAreaRecord>, WriteRecord<FishAreaRecord>);
  files["tempban.dat"] = TableFile<BanRecord>(0, 40, kBanRecordSize, ReadRecord<BanRecord>, WriteRecord<BanRecord>);
  files["tempipban.dat"] = TableFile<BanRecord>(0, 22, kBanRecordSize, ReadRecord<BanRecord>, WriteRecord<BanRecord>);
  files["ipexceptionban.dat"] = TableFile<IpExceptionRecord>(
      0, 25, kIpExceptionRecordSize, ReadRecord<IpExceptionRecord>, WriteRecord<IpExceptionRecord>);
  files["itemtext.dat"] =
      TableFile<ItemTextRecord>(0, 55, kItemTextRecordSize, ReadRecord<ItemTextRecord>, WriteRecord<ItemTextRecord>);
  files["itemcontainer.dat"] = TableFile<ContainerRecord>(0, 52, kContainerRecordSize, ReadRecord<ContainerRecord>,
                                                          WriteRecord<ContainerRecord>);
  files["volcano.dat"] =
      TableFile<VolcanoRecord>(1, 8, kVolcanoRecordSize, ReadRecord<VolcanoRecord>, WriteRecord<VolcanoRecord>);
  files["lava.dat"] =
      TableFile<VolcanoRecord>(1, 60, kVolcanoRecordSize, ReadRecord<VolcanoRecord>, WriteRecord<VolcanoRecord>);
  return files;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class WorldStoreE2E : public ::testing::Test {
 protected:
  void Start(ServerProcess& server, const std::vector<std::string>& args = {}) {
    server.UseDemoContent();
    ASSERT_TRUE(server.StartReady(args)) << server.Output();
  }
  // The crafted item cells name free records (a pattern in every byte), which
  // the item repair pass of every save would empty: the round trip is of the
  // stores alone.
  void StartWithoutItemFix(ServerProcess& server) {
    server.UseDemoContent();
    server.Folder().Write("world.ini", server.Folder().Read("world.ini") + "\nSKIPITEMFIX\n");
    ASSERT_TRUE(server.StartReady()) << server.Output();
  }
  // Types save and waits until it is done.
  void Save(ServerProcess& server) {
    const std::size_t before = Count(server.Output(), "Global: World saved");
    server.Command("save");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Count(server.Output(), "Global: World saved") == before && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(Count(server.Output(), "Global: World saved"), before) << server.Output();
  }
};

TEST_F(WorldStoreE2E, EveryStoreComesBackByteForByteThroughFreshProcesses) {
  const auto crafted = CraftedWorld();
  ServerProcess first;
  for (const auto& [name, bytes] : crafted) first.Folder().Write(name, bytes);
  StartWithoutItemFix(first);
  EXPECT_NE(first.Output().find("World Loaded"), std::string::npos) << first.Output();
  EXPECT_EQ(first.Signal(SIGTERM), 0);  // saves on the way out

  ServerProcess second;
  for (const auto& [name, bytes] : crafted) {
    const std::string saved = first.Folder().Read(name);
    if (name != "world.dat" && !Spawn_Store(name)) {
      EXPECT_TRUE(saved == bytes) << name << " changed in the first process";
    }
    second.Folder().Write(name, saved);
  }
  StartWithoutItemFix(second);
  EXPECT_NE(second.Output().find("World Loaded"), std::string::npos) << second.Output();
  Save(second);
  for (const auto& [name, bytes] : crafted) {
    if (name == "world.dat") continue;  // the game clock ran on
    if (Spawn_Store(name)) continue;
    EXPECT_TRUE(second.Folder().Read(name) == bytes) << name << " changed in the second process";
  }
  // The state record is the crafted one but for the running flag and the clock.
  const std::string world = second.Folder().Read("world.dat");
  ASSERT_EQ(world.size(), 259u);
  EXPECT_EQ(world.substr(4 + 14), crafted.at("world.dat").substr(4 + 14)) << "from Temp on";
  EXPECT_EQ(second.Signal(SIGTERM), 0);
}

TEST_F(WorldStoreE2E, AWorldOfAnotherSizeGoesAsideBeforeTheNewOneIsMade) {
  ServerProcess server;
  ByteWriter world;
  world.I32(800);
  world.Zeros(255);
  server.Folder().Write("world.dat", Text(world.Take()));
  server.Folder().Write("terrain.map", "the old terrain");
  Start(server, {"--seed", "4242"});
  const std::string out = server.Output();
  EXPECT_NE(out.find("modWorld_Load_World : the files of the previous world were moved to "), std::string::npos) << out;
  EXPECT_NE(out.find("modWorld_Create_World : seed = 4242"), std::string::npos) << out;
  EXPECT_EQ(server.Signal(SIGTERM), 0);

  std::string aside;
  for (const auto& entry : std::filesystem::directory_iterator(server.Folder().Path())) {
    if (entry.path().filename().string().rfind("old-world-", 0) == 0) aside = entry.path().filename().string();
  }
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(server.Folder().Read(aside + "/terrain.map"), "the old terrain");
  EXPECT_EQ(server.Folder().Read(aside + "/world.dat").substr(0, 2), std::string("\x20\x03", 2));
  EXPECT_EQ(server.Folder().Read("world.dat").size(), 259u) << "the new world was saved on the way out";
}

TEST_F(WorldStoreE2E, AFailedLoadKeepsTheShutDownSaveOffTheStores) {
  auto crafted = CraftedWorld();
  crafted["lava.dat"].resize(crafted["lava.dat"].size() - 1);
  ServerProcess server;
  for (const auto& [name, bytes] : crafted) server.Folder().Write(name, bytes);
  Start(server);
  EXPECT_NE(server.Output().find("Error: modWorld_Load_World : Input past end of file : lava.dat : stage=11"),
            std::string::npos)
      << server.Output();
  EXPECT_NE(server.Output().find("FATAL!!!!! : ERROR LOAD WORLD"), std::string::npos);
  EXPECT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_NE(server.Output().find("the world was not saved"), std::string::npos) << server.Output();
  for (const auto& [name, bytes] : crafted) EXPECT_TRUE(server.Folder().Read(name) == bytes) << name;
}

}  // namespace
