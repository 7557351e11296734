// Monsters that come to a character on the real server: a dormant spawn point
// wakes the moment a character enters the world near it, and an ultra
// administrator raises a group of monsters that follow him.
#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "players/player_record.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/location_messages.h"
#include "testkit/client_file.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_spawns.h"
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

  PlayerRecord hero;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
  hero.Xpos = kHeroX;
  hero.Ypos = kHeroY;
  hero.Zpos = 0;
  hero.Life = hero.MaxLife = 2000;
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  Dry_Ground(kHeroX, kHeroY);
  Dry_Ground(kSpawnX, kHeroY);
  // The start-up pass finds nobody near the point and lets it sleep.
  Store_Spawn_Point(server.Folder(), kGoblin, kSpawnX, kHeroY, 30, 30);
  StartServer(kNoSpawnPass);

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  clsPktEnter enter;
  enter.Name("Hero");
  c->Send(enter);
  ASSERT_TRUE(c->ReceiveAnswer().reply == 255) << Output();
  clsPktEnterFinal final;
  c->Send(final);
  const ProtocolClient::Answer answer = c->ReceiveAnswer();
  ASSERT_TRUE(answer.reply == 255) << Output();
  bool seen = false;
  for (const auto& in : answer.before) seen = seen || Is_Goblin(in);
  while (!seen) {
    const auto in = c->Receive();
    ASSERT_TRUE(in) << "the woken monster's location reaches the entering character\n" << Output();
    seen = Is_Goblin(*in);
    ASSERT_NE(in->text.rfind("Last /POST change : ", 0), 0u) << "entering ended without the monster\n" << Output();
  }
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
