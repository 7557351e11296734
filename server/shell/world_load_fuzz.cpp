// Loads the world from a data folder whose stores are all sound but one: the
// first input byte picks the store (world.dat, a layer file, a table file or
// a ban file), the rest is the store's content; the byte alone stands for a
// missing store. Whatever the store holds, the load either succeeds or
// stops with its error line, and a load that stopped leaves every save off
// the stores: the world save and the ban files' own saves write nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "accounts/bans/ban_files.h"
#include "accounts/bans/ban_records.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/containers.h"
#include "items/item_pool.h"
#include "moderation/jail.h"
#include "moderation/motd.h"
#include "platform/random.h"
#include "players/skills/skill_defs.h"
#include "core/misc/animation.h"
#include "shell/core_hooks.h"
#include "shell/fuzz_test_support.h"
#include "world/stores/world_save.h"
#include "world/stores/world_store_names.h"
#include "world/terrain/waterside_data.h"
#include "world/terrain/world_create.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kMapSize = 25;  // the smallest map: a new world made instead of a load is the slowest run
constexpr std::int32_t kSeed = 5;

// Every store the load reads, in the order of the selector byte.
const std::vector<std::string>& LoadedStores() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const char* name : kWorldStoreFiles) {
      const std::string s = name;
      if (s == kLandOwnerListFile || s == kMonsterSpawnMapListFile) continue;  // exports, never read back
      n.push_back(s);
    }
    for (const char* name : {kTempBanFile, kIpBanFile, kIpExceptionFile}) n.emplace_back(name);
    return n;
  }();
  return names;
}

class FixedRandom final : public platform::RandomSource {
 public:
  double Next() override { return 0.5; }
  void Seed(std::uint64_t) override {}
};

FixedRandom g_random;
std::string g_folder;
fuzz::Files g_sound;  // the data folder of a sound world

// As a process that has just read its settings and content.
void Restart() {
  Settings.MAPSIZE = kMapSize;
  Settings.Sector_Count.X = Settings.Sector_Count.Y = static_cast<std::int16_t>(kMapSize / 20 - 1);
  Settings.SIMRULES = -1;
  modWorld_Redim_Maps();
  modWorld_Init_State();
  modItem_Create_Pool();
  JailRecord = JailPointRecord{};
  MotdLines = Blank_Motd();
  AdminMotdLines = Blank_Motd();
  TempBans.Redim(0, false);
  IpBans.Redim(0, false);
  IpExceptions.Redim(0, false);
  World_Unsaveable = 0;
  World_Busy = 0;
  Set_Creation_Seed(kSeed);  // a new world made instead of a load never asks at a terminal
}

// A world made instead of a load is flat: shaping land takes a second a
// world, and the fuzzer is after the readers.
void Restart_Flat() {
  Restart();
  Settings.FLATMAP = -1;
}

void AddBans() {
  TempBans.Redim(2, false);
  TempBans.at(1).InUse = -1;
  TempBans.at(1).Name.Assign("Mallory");
  TempBans.at(1).Until = 46000;
  IpBans.Redim(1, false);
  IpBans.at(1).InUse = -1;
  IpBans.at(1).IP.Assign("10.0.0.9");
  IpBans.at(1).Forever = -1;
  IpExceptions.Redim(1, false);
  IpExceptions.at(1).InUse = -1;
  IpExceptions.at(1).Name.Assign("Trent");
}

bool Init() {
  g_folder = fuzz::UseTempFolder("world_load_fuzz");
  Install_Core_Hooks();
  SetRandomSource(&g_random);
  Log_Init();
  txtMessage_SetEcho(false);
  Settings_Init();
  Settings_Apply_Defaults(Settings);
  Restart();
  for (const char* name : {"skill.ini", "animation.ini", "item.ini", "waterside.ini", "underside.ini"})
    fuzz::WriteFile(platform::DataPath(name), fuzz::DemoContent(name));
  if (!modPlayer_Init_Skills() || !modAnimation_Init() || !modItem_Init(0)) fuzz::Fail("demo content unreadable");

  modWorld_Create_World(0);
  AddBans();
  // The item tables cut to what the new world uses, so the seeds stay small.
  int lastItem = Items.Lower();
  for (int i = Items.Lower(); i <= Items.Upper(); ++i)
    if (Items.at(i).ItemID != 0) lastItem = i;
  Items.Redim(lastItem + 2, true);
  Containers.Redim(Containers.Lower() + 2, true);
  modWorld_Save_World();
  fuzz::Check(fuzz::Logged("World saved"), "the sound world was not saved: " + txtMessage_Text());
  g_sound = fuzz::ReadFolder(g_folder);

  std::map<std::string, std::vector<std::uint8_t>> seeds;
  for (std::size_t i = 0; i < LoadedStores().size(); ++i) {
    std::vector<std::uint8_t> seed{static_cast<std::uint8_t>(i)};
    if (!g_sound.count(LoadedStores()[i])) fuzz::Fail("the sound world has no " + LoadedStores()[i]);
    const auto& bytes = g_sound.at(LoadedStores()[i]);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    seeds[LoadedStores()[i]] = seed;
  }
  fuzz::WriteSeedsIfAsked(seeds);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Init();
  (void)ready;
  if (size == 0) return 0;
  const std::string& store = LoadedStores()[data[0] % LoadedStores().size()];
  fuzz::Files files = g_sound;
  if (size == 1)
    files.erase(store);
  else
    files[store] = std::vector<std::uint8_t>(data + 1, data + size);
  fuzz::LayDown(g_folder, files);
  Restart_Flat();

  modWorld_Load_World();
  const bool stopped = fuzz::Logged("FATAL!!!!! : ERROR LOAD WORLD");
  fuzz::Check(stopped || fuzz::Logged("World Loaded") || fuzz::Logged("modWorld_Create_World : seed = "),
              "the load neither loaded, made a world nor stopped: " + txtMessage_Text());
  fuzz::Check((World_Unsaveable != 0) == stopped, "a stopped load and the block of saves disagree on " + store);
  if (!stopped) return 0;

  const fuzz::Files before = fuzz::ReadFolder(g_folder);
  modWorld_Save_World();
  Save_TempBans();
  Save_IpBans();
  Save_IpExceptions();
  fuzz::Check(fuzz::ReadFolder(g_folder) == before, "a save wrote over the stores after a failed load of " + store);
  return 0;
}
