// A spell-casting monster of the demo world on the real server: a cave shaman
// spawns beside a character, sees him and casts HARM at him until a spell
// lands; the character's client reads the blow and its stats show the life it
// took.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "players/player_record.h"
#include "protocol/messages/stats_messages.h"
#include "protocol/messages/text_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kSide = 501;  // the demo world's MAPSIZE 500, cells 0..500
constexpr int kHeroX = 100, kHeroY = 100;
constexpr int kSpawnX = 101;                // beside him: no cell between them to block the sight
constexpr std::int16_t kCaveShaman = 8;     // content/monster.ini: CASTHARM, CASTHEAL, MAGICPOWER 1.5
constexpr int kLife = 2000;
const std::string kBlow = "Cave Shaman HARMs you for ";

class MonsterSpellE2E : public ServerTest {};

TEST_F(MonsterSpellE2E, ACaveShamanHarmsACharacterInSight) {
  StartServer();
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
  hero.Life = hero.MaxLife = kLife;  // lives through every spell the test waits for
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  // Level, dry ground between them: nothing blocks the shaman's sight.
  Level_Stored_Ground(server.Folder(), kSide, kHeroX, kHeroY, kHeroX, kHeroY - 1, kSpawnX + 1, kHeroY + 1);
  Store_Spawn_Point(server.Folder(), kCaveShaman, kSpawnX, kHeroY, 1, 1);
  const std::string ini = server.Folder().Read("world.ini");
  server.Folder().Write("world.ini", ini + "\nMONSTERSPAWNPROCESSSECONDS=1\n");
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  ASSERT_FALSE(Enter_World_Messages(*c, "Hero").empty()) << Output();

  // A second of the server's time at a time, reading what it brought, until
  // a spell landed (the shaman's roll may also be resisted, or it may strike
  // with its fists) and the stats after it came.
  std::vector<std::string> lines;
  std::string blow;
  std::int64_t lifeBefore = kLife;  // its fists may have struck first
  std::optional<std::int64_t> lifeAfter;
  c->SetPatience(std::chrono::milliseconds(200));
  for (int second = 0; second < 60 && !lifeAfter; ++second) {
    AdvanceClock(1);
    while (auto in = c->Receive()) {
      if (in->id == 41) lines.push_back(RTrimBlanks(in->text));
      if (in->id == 3) lines.push_back(RTrimBlanks(in->As<pktText>().Text()));
      if (blow.empty() && !lines.empty() && lines.back().rfind(kBlow, 0) == 0) blow = lines.back();
      if (in->id != 27) continue;
      if (blow.empty()) lifeBefore = in->As<clsPktPlayerStats>().Life();
      if (!blow.empty() && !lifeAfter) lifeAfter = in->As<clsPktPlayerStats>().Life();
    }
  }
  ASSERT_FALSE(blow.empty()) << "no HARM landed within 60 s of the server's time: "
                             << testing::PrintToString(lines) << "\n" << Output();
  const int damage = std::stoi(blow.substr(kBlow.size()));
  // Base 15: 8 to 14 (rounded half to even), less the distance (1 to 6 cells,
  // wherever near its point it came out), plus 10, times 1.5.
  EXPECT_GE(damage, 18);
  EXPECT_LE(damage, 34);
  ASSERT_TRUE(lifeAfter) << "the stats follow the blow";
  EXPECT_EQ(*lifeAfter, lifeBefore - damage);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
