// Taming on the real server: a player tames a monster he sees, orders his
// tames home, and finds his tame where it stood after a stop and a start.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "base/text.h"
#include "players/store/player_record_image.h"
#include "protocol/messages/location_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kHeroX = 100, kHeroY = 100;
constexpr int kSpawnX = kHeroX + 3;
constexpr std::int16_t kGoblin = 5;  // the demo world's Goblin Raider
constexpr int kSide = 501;
constexpr std::size_t kPair = 15535;
// The roll always reaches what a tame needs (a factor of 0), whatever the
// goblin's level; no spawn pass runs meanwhile.
const std::string kSettings = "TAMEFACTOR=0\r\nTAMELEVELRANGE=100\r\nSKILLROLLALPHA=0\r\nMONSTERSPAWNPROCESSSECONDS=3600";

class TameE2E : public ServerTest {
 protected:
  void Dry_Ground(int x, int y) {
    std::string water = server.Folder().Read("surfacewater.map");
    ASSERT_GE(water.size(), static_cast<std::size_t>(kSide * kSide));
    for (int cy = y - 1; cy <= y + 1; ++cy) {
      for (int cx = x - 1; cx <= x + 1; ++cx) water[static_cast<std::size_t>(cx + cy * kSide)] = 0;
    }
    server.Folder().Write("surfacewater.map", water);
  }
  // The slot of the first goblin whose place the messages name; 0 when none.
  static std::int16_t Goblin_Slot(const std::vector<ProtocolClient::Incoming>& seen, int* x = nullptr, int* y = nullptr) {
    for (const auto& in : seen) {
      if (in.id != 72) continue;
      const auto m = in.As<clsPktMonsterLocation>();
      if (m.MonsterID() != kGoblin) continue;
      if (x) *x = m.Xpos();
      if (y) *y = m.Ypos();
      return m.pIndex();
    }
    return 0;
  }
  // Texts until one equals want; false when the server stops answering or
  // the monsters' moves keep coming for ten seconds without it.
  static bool Told(ProtocolClient& c, const std::string& want, std::vector<std::string>* got = nullptr) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      const auto in = c.Receive();
      if (!in) return false;
      if (got && !in->text.empty()) got->push_back(in->text);
      if (in->text == want) return true;
    }
    return false;
  }
};

TEST_F(TameE2E, APlayerTamesAMonsterHeSeesOrdersItHomeAndFindsItAgainAfterARestart) {
  StartServer(kSettings);
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{kHeroX, kHeroY}}));
  Dry_Ground(kHeroX, kHeroY);
  Dry_Ground(kSpawnX, kHeroY);
  Store_Spawn_Point(server.Folder(), kGoblin, kSpawnX, kHeroY, 30, 30);
  StartServer(kSettings);

  std::int16_t slot = 0;
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
    ASSERT_TRUE(c);
    slot = Goblin_Slot(Enter_World_Messages(*c, "Hero"));
    ASSERT_GE(slot, 100) << Output();
    c->SendText("/tame " + std::to_string(slot));
    std::vector<std::string> got;
    EXPECT_TRUE(Told(*c, "You succeed to tame Goblin Raider", &got)) << ::testing::PrintToString(got) << Output();
    // One command a second: the clock moves on before the next.
    AdvanceClock(2);
    c->SendText("/tameallhome");
    EXPECT_TRUE(Told(*c, "1 monsters set to go home", &got)) << ::testing::PrintToString(got) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_NE(Output().find("Saved 1 tamed monsters"), std::string::npos) << Output();
  const std::string pairs = server.Folder().Read("tameplayer.dat");
  ASSERT_EQ(pairs.size(), kPair);
  PlayerRecord stored;
  ReadPlayerRecordImage(std::span(reinterpret_cast<const std::uint8_t*>(pairs.data()), kPlayerRecordSize), stored);
  EXPECT_EQ(stored.Name.Trimmed(), "Goblin Raider");
  EXPECT_GT(stored.TameOwnerIndex, 0);
  EXPECT_FALSE(server.Folder().Exists("tameplayer.old"));

  // Loaded first, the tame stands in slot 100, near where it was saved, and is his.
  StartServer(kSettings);
  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  std::vector<ProtocolClient::Incoming> seen = Enter_World_Messages(*c, "Hero");
  // The window the entry sends starts 7 columns and 6 rows before the hero.
  const int localX = stored.Xpos - (kHeroX - 7), localY = stored.Ypos - (kHeroY - 6);
  // It was sent home before the stop and walks on in the server's own time
  // while the hero logs on, so on a slow machine it may be a few cells on.
  const auto near = [&](int x, int y) { return std::abs(x - localX) <= 4 && std::abs(y - localY) <= 4; };
  bool atItsPlace = false;
  for (const auto& in : seen) {
    if (in.id == 72) {
      const auto m = in.As<clsPktMonsterLocation>();
      atItsPlace |= m.pIndex() == 100 && m.MonsterID() == kGoblin && near(m.Xpos(), m.Ypos());
    } else if (in.id == 17) {
      const auto p = in.As<clsPktPlayerLocation>();
      atItsPlace |= p.Index() == 100 && RTrimBlanks(p.Name()) == "Goblin Raider" && near(p.Xpos(), p.Ypos());
    }
  }
  EXPECT_TRUE(atItsPlace) << stored.Xpos << ", " << stored.Ypos << "\n" << Output();
  c->SendText("/tameallhome");
  EXPECT_TRUE(Told(*c, "1 monsters set to go home")) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
