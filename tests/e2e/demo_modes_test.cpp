// The demo world as an operator runs it with one of the game modes that its
// world.ini offers switched on: the commented lines of the mode are opened
// and nothing else changes. The content has to hold what each mode uses, so
// the log stays free of error lines from start-up, through play and the save,
// to the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/checked_grid.h"
#include "base/checked_table.h"
#include "base/table_image.h"
#include "items/item_record.h"
#include "items/stores/item_record_image.h"
#include "players/player_record.h"
#include "testkit/demo_ini.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"
#include "world/stores/world_store_names.h"

namespace {

constexpr int kSide = 500;  // MAPSIZE= of the demo world.ini

// Every line of the output and of the day logs that reports an error or a
// warning; the pool's growth notice is how a large map is built, not a fault.
std::vector<std::string> Complaints(ServerProcess& server) {
  std::string text = server.Output();
  const std::string logs = server.Folder().File("log");
  if (std::filesystem::exists(logs)) {
    for (const auto& entry : std::filesystem::directory_iterator(logs)) {
      text += server.Folder().Read("log/" + entry.path().filename().string());
    }
  }
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find("GROWING ITEM ARRAY") != std::string::npos) continue;
    if (line.find("Error") != std::string::npos || line.find("ERROR") != std::string::npos ||
        line.find("WARNING") != std::string::npos || line.find("failed") != std::string::npos) {
      found.push_back(line);
    }
  }
  return found;
}

// The texts read until one satisfies done (the last one kept), the
// connection falls quiet, or half a minute passes: the server keeps sending
// its periodic messages, so quiet alone would never end the wait for a text
// that does not come.
std::vector<std::string> Texts_Within(ProtocolClient& c, const std::function<bool(const std::string&)>& done) {
  std::vector<std::string> texts;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    const auto in = c.Receive();
    if (!in) break;
    if (in->id != 41) continue;
    texts.push_back(in->text);
    if (done(in->text)) break;
  }
  return texts;
}

bool Heard(ProtocolClient& c, const std::string& text) {
  const std::vector<std::string> texts = Texts_Within(c, [&](const std::string& t) { return t == text; });
  return !texts.empty() && texts.back() == text;
}

class DemoModesE2E : public ServerTest {
 protected:
  void Open(const std::vector<std::string>& keys) {
    server.UseDemoContent();
    server.Folder().Write("world.ini", Switched_On(server.Folder().Read("world.ini"), keys));
  }
  // The demo map is large: making it (twice at a first conquest start, when the
  // load finds no world and the start-up begins another round) takes a while
  // under the sanitizers.
  void Start() { ASSERT_TRUE(server.StartReady({"--yes"}, std::chrono::seconds(240))) << server.Output(); }
  void Stop() { ASSERT_EQ(server.Signal(SIGTERM), 0) << server.Output(); }
  PlayerRecord Stored() {
    PlayerRecord p;
    EXPECT_TRUE(Read_Stored_Player(server.Folder(), 0, p));
    return p;
  }

  // Enters the character; false when a step failed or the conquest set-up
  // did not tell him he joined the round, on the way in or soon after.
  bool Enter_Round(std::unique_ptr<ProtocolClient>& c) {
    static const std::string kJoined = "You have been added to the new Conquest round: ";
    c = Logged_On(Port(), "127.0.0.1", accounts[0], false);
    std::vector<ProtocolClient::Incoming> seen;
    if (!c || !Enter_World(*c, names[0], &seen)) return false;
    for (const auto& in : seen) {
      if (in.id == 41 && in.text.rfind(kJoined, 0) == 0) return true;
    }
    const auto joined = [](const std::string& t) { return t.rfind(kJoined, 0) == 0; };
    const std::vector<std::string> texts = Texts_Within(*c, joined);
    return !texts.empty() && joined(texts.back());
  }

  const std::vector<std::string> accounts = {"Alice"};
  const std::vector<std::string> names = {"Rookie"};
};

// --- Conquest -------------------------------------------------------------

// The shop as the conquest rules fix it: number, price, the demo world's name
// of the item and the quantity a purchase gives.
const char* const kShopLines[] = {
    "1 : 50 : Frag Grenade : 5",
    "2 : 50 : Kevlar Vest : 1",
    "3 : 10 : Field Dressing : 1",
    "4 : 50 : Combat Helmet : 1",
    "5 : 20 : Canteen : 2",
    "6 : 50 : Combat Boots : 1",
    "7 : 40 : Energy Bar : 4",
    "8 : 50 : Combat Gloves : 1",
    "9 : 50 : Combat Trousers : 1",
    "10 : 50 : Riot Shield : 1",
    "11 : 50 : Concussion Grenade : 5",
    "12 : 50 : Concussion Grenade : 5",
    "13 : 50 : Concussion Grenade : 5",
    "14 : 50 : Concussion Grenade : 5",
    "15 : 50 : Incendiary Grenade : 5",
    "16 : 50 : Incendiary Grenade : 5",
    "17 : 50 : Incendiary Grenade : 5",
    "18 : 50 : Incendiary Grenade : 5",
    "19 : 50 : Combat Gloves : 1",
    "30 : 100 : Combat Knife : 1",
    "31 : 100 : Machete : 1",
    "32 : 100 : 9mm Automatic : 1",
    "33 : 250 : Sniper Rifle : 1",
    "34 : 250 : Submachine Gun : 1",
    "35 : 250 : .50 Caliber Rifle : 1",
    "50 : 50 : Shotgun Shell : 100",
    "51 : 50 : Shotgun Shell : 100",
    "52 : 50 : Sawed-off Shotgun : 1",
    "53 : 100 : Pump Shotgun : 1",
    "54 : 200 : Combat Shotgun : 1",
    "55 : 200 : Combat Shotgun : 1",
    "60 : 50 : 5.56mm Round : 100",
    "61 : 50 : 5.56mm Round : 100",
    "62 : 250 : M-16 Assault Rifle : 1",
    "63 : 250 : Light Machine Gun : 1",
    "64 : 50 : Signal Flare : 10",
    "70 : 100 : Flak Jacket : 1",
    "71 : 100 : Ballistic Helmet : 1",
    "80 : 50 : Broadhead Arrow : 25",
    "81 : 50 : Broadhead Arrow : 25",
    "82 : 150 : Compound Bow : 1",
    "83 : 250 : Recurve Longbow : 1",
    "90 : 100 : 7.62mm Round : 100",
    "91 : 100 : 7.62mm Round : 100",
    "92 : 500 : Minigun : 1",
    "100 : 100 : Med Kit : 5",
    "101 : 100 : Adrenaline Shot : 5",
    "102 : 200 : Land Mine : 4",
    "103 : 50 : Bear Trap : 4",
    "104 : 100 : Dynamite Stick : 4",
    "105 : 100 : Dynamite Stick : 4",
    "106 : 100 : Dynamite Stick : 4",
    "110 : 100 : Grenade Launcher : 1",
    "111 : 100 : 40mm Grenade : 5",
    "112 : 100 : 40mm Grenade : 5",
};

// Item numbers of the demo world that the conquest map may hold: the flags
// with their stages, the base lights and warp stones, and the scenery of both
// landscapes.
std::set<std::int16_t> Conquest_Map_Items() {
  std::set<std::int16_t> ids = {77, 190, 388};
  for (int n = 78; n <= 98; ++n) ids.insert(static_cast<std::int16_t>(n));
  for (int n = 109; n <= 118; ++n) ids.insert(static_cast<std::int16_t>(n));
  for (int n = 174; n <= 183; ++n) ids.insert(static_cast<std::int16_t>(n));
  for (const auto& [first, last] :
       {std::pair{102, 102}, {104, 104}, {106, 106}, {120, 135}, {144, 147}, {151, 156}, {159, 164}, {166, 173}}) {
    for (int n = first; n <= last; ++n) ids.insert(static_cast<std::int16_t>(n));
  }
  return ids;
}

TEST_F(DemoModesE2E, ConquestListsItsShopSellsAnItemAndGivesItBackWithTheKit) {
  ASSERT_NO_FATAL_FAILURE(Open({"CONQUEST", "TEAMFLAG=", "TEAMNAME="}));
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Points from earlier rounds: enough for the grenades (50), not for more.
  PlayerRecord p = Stored();
  p.ConquestPoints = p.ConquestSpendable = 60;
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, p));
  ASSERT_NO_FATAL_FAILURE(Start());
  std::unique_ptr<ProtocolClient> client;
  ASSERT_TRUE(Enter_Round(client)) << Output();
  ProtocolClient& c = *client;

  c.SendText("/TEAMBUY");
  const std::string last = kShopLines[std::size(kShopLines) - 1];
  std::vector<std::string> got = Texts_Within(c, [&](const std::string& t) { return t == last; });
  const auto heading = std::find_if(got.begin(), got.end(), [](const std::string& t) {
    return t.rfind("Buyable items (number, cost, name, quantity):", 0) == 0;
  });
  ASSERT_NE(heading, got.end()) << testing::PrintToString(got);
  const std::vector<std::string> listed(heading + 1, got.end());
  EXPECT_EQ(listed, std::vector<std::string>(std::begin(kShopLines), std::end(kShopLines)));

  AdvanceClock(1);  // a command may follow another after a second
  c.SendText("/TEAMBUY 1");
  EXPECT_TRUE(Heard(c, "You purchased Frag Grenade. It will be available at next resurrection.")) << Output();
  AdvanceClock(1);
  c.SendText("/TEAMBUY 2");
  EXPECT_TRUE(Heard(c, "You need more points to buy that item.")) << Output();
  client.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());
  p = Stored();
  EXPECT_EQ(p.ConquestSpendable, 10);
  EXPECT_EQ(p.KnownSpells.at(1), 1);

  // The next start begins the next round: the newcomer to it gets the start
  // kit and what he bought.
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(Enter_Round(client)) << Output();
  client.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());
  p = Stored();
  std::vector<std::pair<std::int16_t, std::int32_t>> carried;
  for (int i = 1; i <= 50; ++i) {
    if (p.Inventory.at(i).ItemID != 0) carried.emplace_back(p.Inventory.at(i).ItemID, p.Inventory.at(i).Quantity);
  }
  std::sort(carried.begin(), carried.end());
  // MRE, long knife, revolver and its rounds, rifle and its rounds, grenades.
  const std::vector<std::pair<std::int16_t, std::int32_t>> kit = {{184, 2}, {185, 1},   {186, 1}, {187, 30},
                                                                  {188, 1}, {189, 100}, {203, 5}};
  EXPECT_EQ(carried, kit);

  // The saved conquest map: the demo flags on their places, lights in the
  // base rooms and nothing the content does not define for the map.
  CheckedGrid<std::int32_t> mapItems({0, kSide}, {0, kSide}, {0, 1});
  const std::string layer = server.Folder().Read(kItemMapFile);
  ASSERT_EQ(layer.size(), mapItems.RawBytes().size());
  std::copy(layer.begin(), layer.end(), mapItems.RawBytes().begin());
  CheckedTable<ItemRecord> items(0);
  const std::string pool = server.Folder().Read(kItemFile);
  ReadTableImage(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(pool.data()), pool.size()), items,
                 kItemRecordSize, ReadRecord<ItemRecord>);
  auto itemAt = [&](int x, int y, int z) -> std::int16_t {
    const std::int32_t i = mapItems.at(x, y, z);
    return i > 0 && i <= items.Upper() ? items.at(i).ItemID : 0;
  };
  EXPECT_EQ(itemAt(30, 30, 0), 79);
  EXPECT_EQ(itemAt(170, 30, 0), 89);
  EXPECT_EQ(itemAt(170, 170, 0), 174);
  EXPECT_EQ(itemAt(30, 170, 0), 109);
  for (const auto& [x, y] : {std::pair{30, 100}, {100, 30}, {100, 100}, {100, 170}, {170, 100}}) {
    EXPECT_EQ(itemAt(x, y, 0), 78) << x << "," << y;
  }
  EXPECT_EQ(itemAt(25, 25, 1), 190) << "a Ship Light on a base room's rim";
  const std::set<std::int16_t> allowed = Conquest_Map_Items();
  std::set<std::int16_t> strangers;
  int scenery = 0;
  for (int z = 0; z <= 1; ++z) {
    for (int x = 0; x <= kSide; ++x) {
      for (int y = 0; y <= kSide; ++y) {
        const std::int16_t id = itemAt(x, y, z);
        if (id == 0) continue;
        if (!allowed.contains(id)) strangers.insert(id);
        scenery += z == 0 && (id < 77 || id > 98) && (id < 109 || id > 118) && (id < 174 || id > 183);
      }
    }
  }
  EXPECT_TRUE(strangers.empty()) << testing::PrintToString(strangers);
  EXPECT_GT(scenery, 500) << "the landscape's trees, rocks and debris";
  EXPECT_EQ(Complaints(server), std::vector<std::string>{});
}

// --- The other modes --------------------------------------------------------

struct ModeCase {
  const char* name;
  std::vector<std::string> keys;  // the world.ini lines the operator opens
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class DemoModeE2E : public DemoModesE2E, public testing::WithParamInterface<ModeCase> {};

// Each mode starts, takes a character into the world, runs a while, saves and
// starts again on its own stores without an error line.
TEST_P(DemoModeE2E, StartsPlaysSavesAndRestartsWithACleanLog) {
  ASSERT_NO_FATAL_FAILURE(Open(GetParam().keys));
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();
  {
    auto clients = Enter_Characters(Port(), accounts, names);
    ASSERT_EQ(clients.size(), 1u) << Output();
    // Four seconds are a game minute: two game hours of the per-minute and
    // hourly work, an hour at a time.
    for (int hour = 0; hour < 2; ++hour) AdvanceClock(60 * 4);
  }
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Start());
  {
    auto clients = Enter_Characters(Port(), accounts, names);
    ASSERT_EQ(clients.size(), 1u) << Output();
  }
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(Complaints(server), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Modes, DemoModeE2E,
                         testing::Values(ModeCase{"Plain", {}},
                                         ModeCase{"Tribunal", {"TRIBUNALRULES", "TRIBUNALMODE="}},
                                         ModeCase{"Factions", {"FACTIONRULES", "FACTIONTROOP="}},
                                         ModeCase{"Simulation", {"SIMRULES"}}, ModeCase{"GuildWar", {"GUILDWAR"}},
                                         ModeCase{"Deities", {"DEITYRULES"}}, ModeCase{"Thralls", {"BITCH"}}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
