// A hostile monster's spawn point a few cells from a character on the real
// server: the character's arrival wakes the point and brings the monster out,
// the monster passes walk it up to the character and it attacks; the
// character's client sees it come (from the window it is sent on entering)
// and sees the blows.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/text.h"
#include "players/player_record.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/text_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kSide = 501;  // the demo world's MAPSIZE 500, cells 0..500
constexpr int kHeroX = 100, kHeroY = 100;
constexpr int kSpawnX = 104;  // four cells east: outside reach, inside its sight of 5
constexpr std::int16_t kGoblin = 5;  // the demo world's Goblin Raider, hostile, with a dagger
const std::string kGoblinName = "Goblin Raider";

class MonsterSpawnAttackE2E : public ServerTest {
 protected:
  // What the character's client was sent about the monster.
  struct Seen {
    ProtocolClient& client;
    std::vector<std::pair<int, int>> monsterAt;  // view column and row, in order
    int slot = 0;                                // the monster's slot, from its first location
    std::vector<std::string> lines;
    std::vector<clsPktAnimation2> animations;

    void Take(const ProtocolClient::Incoming& in) {
      if (in.id == 41) lines.push_back(in.text);
      if (in.id == 3) lines.push_back(in.As<pktText>().Text());
      if (in.id == 70) animations.push_back(in.As<clsPktAnimation2>());
      if (in.id == 72) {
        const auto m = in.As<clsPktMonsterLocation>();
        if (m.MonsterID() == kGoblin) Saw(m.Xpos(), m.Ypos(), m.pIndex());
      }
      if (in.id == 17) {
        const auto p = in.As<clsPktPlayerLocation>();
        if (RTrimBlanks(p.Name()) == kGoblinName) Saw(p.Xpos(), p.Ypos(), static_cast<int>(p.Index()));
      }
    }
    void Saw(int column, int row, int index) {
      if (slot == 0) slot = index;
      if (index == slot) monsterAt.emplace_back(column, row);
    }
    // A line the monster's blow left: a hit on the character or an evaded one.
    bool Struck() const {
      for (const std::string& line : lines) {
        if (line.rfind(kGoblinName, 0) == 0 && line.find(" you in the ") != std::string::npos) return true;
        if (line == "You evaded " + kGoblinName + "'s attack") return true;
      }
      return false;
    }
    // The blow's animation on the character's cell (it follows the line).
    bool Shown() const {
      for (const clsPktAnimation2& a : animations) {
        if (a.Xpos() == kHeroX && a.Ypos() == kHeroY) return true;
      }
      return false;
    }
    // Reads until the monster struck and the blow showed, or the deadline passed.
    bool Reads_Blow(std::chrono::milliseconds patience) {
      const auto until = std::chrono::steady_clock::now() + patience;
      while (!(Struck() && Shown()) && std::chrono::steady_clock::now() < until) {
        if (auto in = client.Receive()) Take(*in);
      }
      return Struck();
    }
  };
};

TEST_F(MonsterSpawnAttackE2E, TheSpawnedMonsterComesUpToTheCharacterAndStrikes) {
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
  hero.Life = hero.MaxLife = 2000;  // lives through every blow the test waits for
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  // The row from the character to the spawn point and one row either side
  // level, dry ground, so nothing but the distance keeps them apart.
  Level_Stored_Ground(server.Folder(), kSide, kHeroX, kHeroY, kHeroX, kHeroY - 1, kSpawnX + 1, kHeroY + 1);
  Store_Spawn_Point(server.Folder(), kGoblin, kSpawnX, kHeroY, 1, 1);
  // The spawn pass on every monster pass: a point the arrival did not wake
  // would be served at once.
  const std::string ini = server.Folder().Read("world.ini");
  server.Folder().Write("world.ini", ini + "\nMONSTERSPAWNPROCESSSECONDS=1\n");
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  Seen seen{*c, {}, 0, {}, {}};
  const std::vector<ProtocolClient::Incoming> entered = Enter_World_Messages(*c, "Hero");
  ASSERT_FALSE(entered.empty()) << Output();
  for (const auto& in : entered) seen.Take(in);
  // The monster passes run a second of the server's time at a time, the
  // client reading what each second brought, until the blow came and showed.
  c->SetPatience(std::chrono::milliseconds(200));
  for (int second = 0; second < 30 && !(seen.Struck() && seen.Shown()); ++second) {
    AdvanceClock(1);
    while (auto in = c->Receive()) seen.Take(*in);
  }
  c->SetPatience(std::chrono::seconds(5));
  ASSERT_TRUE(seen.Reads_Blow(std::chrono::milliseconds(500))) << "no blow within 30 s of the server's time; the monster was seen at "
                                                         << testing::PrintToString(seen.monsterAt) << ", the lines "
                                                         << testing::PrintToString(seen.lines) << "\n" << Output();

  ASSERT_FALSE(seen.monsterAt.empty()) << "the monster's location came before its blow";
  // It came out on the spawn point: the first location gives the view's
  // origin, and with it the character's own cell in the view.
  const auto [spawnColumn, spawnRow] = seen.monsterAt.front();
  const int heroColumn = spawnColumn - (kSpawnX - kHeroX);
  const int heroRow = spawnRow;
  const auto distance = [&](std::pair<int, int> at) {
    return std::max(std::abs(at.first - heroColumn), std::abs(at.second - heroRow));
  };
  EXPECT_EQ(distance(seen.monsterAt.front()), kSpawnX - kHeroX);
  EXPECT_EQ(distance(seen.monsterAt.back()), 1) << "it strikes from the next cell";
  for (std::size_t i = 1; i < seen.monsterAt.size(); ++i) {
    EXPECT_LE(distance(seen.monsterAt[i]), distance(seen.monsterAt[i - 1])) << "it never backs off, step " << i;
  }
  EXPECT_TRUE(seen.Shown()) << "the blow shows at the character's cell";
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
