// Monsters that come to a character on the real server: a dormant spawn point
// wakes the moment a character enters the world near it, and an ultra
// administrator raises a group of monsters that follow him.
#include <gtest/gtest.h>

#include <csignal>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "protocol/messages/location_messages.h"
#include "testkit/client_file.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kHeroX = 100, kHeroY = 100;
// Inside the window a new character is sent on entering (seven columns either side).
constexpr int kSpawnX = kHeroX + 6;
constexpr std::int16_t kGoblin = 5;  // the demo world's Goblin Raider, a hostile monster
const std::string kGoblinName = "Goblin Raider";
// No spawn pass runs while the test does: only the arrival can wake a point.
const std::string kNoSpawnPass = "MONSTERSPAWNPROCESSSECONDS=3600";

constexpr int kSide = 501;  // the demo world's MAPSIZE 500, cells 0..500

class MonsterFollowersE2E : public ServerTest {
 protected:
  // No water on the cells around (x, y), so a land monster may stand there.
  void Dry_Ground(int x, int y) {
    std::string water = server.Folder().Read("surfacewater.map");
    ASSERT_GE(water.size(), static_cast<std::size_t>(kSide * kSide));
    for (int cy = y - 1; cy <= y + 1; ++cy) {
      for (int cx = x - 1; cx <= x + 1; ++cx) water[static_cast<std::size_t>(cx + cy * kSide)] = 0;
    }
    server.Folder().Write("surfacewater.map", water);
  }

  static bool Is_Goblin(const ProtocolClient::Incoming& in) {
    if (in.id == 72) return in.As<clsPktMonsterLocation>().MonsterID() == kGoblin;
    if (in.id == 17) return RTrimBlanks(in.As<clsPktPlayerLocation>().Name()) == kGoblinName;
    return false;
  }
};

TEST_F(MonsterFollowersE2E, ACharacterEnteringNearADormantSpawnPointSeesItsMonsterAtOnce) {
  StartServer(kNoSpawnPass);
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);

  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{kHeroX, kHeroY}}));
  Dry_Ground(kHeroX, kHeroY);
  Dry_Ground(kSpawnX, kHeroY);
  // The start-up pass finds nobody near the point and lets it sleep.
  Store_Spawn_Point(server.Folder(), kGoblin, kSpawnX, kHeroY, 30, 30);
  StartServer(kNoSpawnPass);

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  const std::vector<ProtocolClient::Incoming> entered = Enter_World_Messages(*c, "Hero");
  ASSERT_FALSE(entered.empty()) << Output();
  EXPECT_TRUE(std::any_of(entered.begin(), entered.end(), Is_Goblin))
      << "the woken monster's location is in the window the entry sends\n"
      << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

TEST_F(MonsterFollowersE2E, AnUltraAdministratorRaisesAGroupThatFollowsHim) {
  const std::string settings = "ULTRAADMIN=ROOT\r\n" + kNoSpawnPass;
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}});
  StartServer(settings);
  auto admin = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(admin);
  ASSERT_TRUE(Create_Character(*admin, "Warlord")) << Output();
  ASSERT_TRUE(Enter_World(*admin, "Warlord")) << Output();

  admin->SendText("/monstergroup goblin raider, 3");
  bool answered = false;
  while (!answered) {
    const auto in = admin->Receive();
    ASSERT_TRUE(in) << "the group's answer\n" << Output();
    answered = in->text == "3 monsters created.";
  }
  EXPECT_TRUE(WaitForOutput("MONSTERGROUP_NOTE:")) << Output();
  EXPECT_TRUE(WaitForOutput(" spawned 3 GOBLIN RAIDER")) << Output();
  EXPECT_TRUE(WaitForOutput("@@ NOTE: /monstergroup goblin raider, 3 :: by Root at (")) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
