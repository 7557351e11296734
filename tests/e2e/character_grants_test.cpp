// Administrators change characters on the real server: a top administrator
// gives a player experience and raises one of his skills, and a deity pays
// karma for changing the land while the deity rules are on.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "protocol/messages/stats_messages.h"
#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

class CharacterGrantsE2E : public ServerTest {
 protected:
  // Reads the client's messages until a text that is exactly text; counts
  // the status messages met on the way.
  static bool Hear(ProtocolClient& c, const std::string& text, int* stats = nullptr) {
    while (auto in = c.Receive()) {
      if (in->id == 27 && stats != nullptr) ++*stats;
      if (in->id == 41 && in->text == text) return true;
    }
    return false;
  }
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }
};

TEST_F(CharacterGrantsE2E, ATopAdministratorGrantsAndADeityPaysKarma) {
  const std::string settings = "ULTRAADMIN=ROOT\nSUPERADMIN=ROOT\nSUPERADMIN=DEI\nDEITYRULES";
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"),
                    {{"Root", "pw", nullptr}, {"Bob", "pw", nullptr}, {"Dei", "pw", nullptr}});
  StartServer(settings);
  for (const auto& [account, name] : {std::pair{"Root", "Keeper"}, {"Bob", "Walker"}, {"Dei", "Maker"}}) {
    auto c = Logged_On(Port(), "127.0.0.1", account, false);
    ASSERT_TRUE(c && Create_Character(*c, name)) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord walker, maker;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 1, walker));
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 2, maker));
  ASSERT_EQ(walker.Name.Trimmed(), "Walker");
  ASSERT_EQ(maker.Name.Trimmed(), "Maker");
  walker.Level = 7;
  maker.Deity = -1;
  maker.Karma = 25;
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 1, walker));
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 2, maker));

  StartServer(settings);
  auto admin = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(admin);
  ASSERT_TRUE(Enter_World(*admin, "Keeper")) << Output();
  auto bob = Logged_On(Port(), "127.0.0.3", "Bob", false);
  ASSERT_TRUE(bob);
  ASSERT_TRUE(Enter_World(*bob, "Walker")) << Output();
  auto dei = Logged_On(Port(), "127.0.0.4", "Dei", false);
  ASSERT_TRUE(dei);
  ASSERT_TRUE(Enter_World(*dei, "Maker")) << Output();

  admin->SendText("/ADDXP walker");
  EXPECT_TRUE(Hear(*admin, "You give Walker 1000 Earned XP")) << Output();
  int stats = 0;
  EXPECT_TRUE(Hear(*bob, "You are given 1000 earned XP", &stats));
  EXPECT_GE(stats, 1) << "his status shows the new experience";
  EXPECT_TRUE(WaitForOutput("ADDXP Walker")) << Output();

  Next_Command_Allowed();
  admin->SendText("/SKILL walker, dagger");
  EXPECT_TRUE(Hear(*bob, "Skill increased 25 : DAGGER")) << Output();

  // The deity's status shows his karma where mana would be; raising the
  // ground costs him one.
  dei->SendText("/RAISE");
  std::optional<std::int64_t> shown;
  while (auto in = dei->Receive()) {
    if (in->id != 27) continue;
    const std::int64_t karma = in->As<clsPktPlayerStats>().Mana();
    if (karma == 25) continue;  // a status sent before the charge
    shown = karma;
    break;
  }
  ASSERT_TRUE(shown) << Output();
  EXPECT_EQ(*shown, 24);
}

}  // namespace
