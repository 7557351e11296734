// The wipes on the real server: an ultra administrator's spell wipe closes
// the other player's connection and answers him alone, and his character wipe
// deletes the character who is gone while his own stays.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "commands/ultra/wipe_keywords.h"
#include "players/player_record.h"
#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

using Incoming = ProtocolClient::Incoming;

// Two players go through an ultra administrator's two wipes, and the stored characters are then
// checked with the server stopped.
class WipesE2E : public ServerTest {
 protected:
  // Reads the client's messages until one with id 41 carries exactly this text, skipping all
  // others; it gives nullopt when a receive fails or kPatience runs out, so a reply that never
  // comes fails the test instead of hanging it.
  static std::optional<Incoming> Until(ProtocolClient& c, const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end) {
      auto in = c.Receive();
      if (!in) return std::nullopt;
      if (in->id == 41 && in->text == text) return in;
    }
    return std::nullopt;
  }
};

TEST_F(WipesE2E, TheSpellWipeBootsTheOthersAndTheCharacterWipeDeletesThoseGone) {
  const std::string settings = "ULTRAADMIN=ROOT";
  // This first run only leaves a server folder; the account file is written while the server is
  // stopped, and the second start reads both accounts from it.
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}, {"Bob", "pw", nullptr}});
  StartServer(settings);

  auto admin = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(admin);
  ASSERT_TRUE(Create_Character(*admin, "Keeper")) << Output();
  ASSERT_TRUE(Enter_World(*admin, "Keeper")) << Output();
  auto bob = Logged_On(Port(), "127.0.0.3", "Bob", false);
  ASSERT_TRUE(bob);
  ASSERT_TRUE(Create_Character(*bob, "Walker")) << Output();
  ASSERT_TRUE(Enter_World(*bob, "Walker")) << Output();

  admin->SendText("/" + std::string(kWipeSpellsKeyword));
  ASSERT_TRUE(Until(*admin, "Spells wiped on all players.")) << Output();
  EXPECT_TRUE(bob->WaitForClose());
  EXPECT_TRUE(WaitForOutput("WIPESPELLS by Root                ")) << Output();

  AdvanceClock(1.05);  // one command a second
  // Bob's connection was closed by the spell wipe, so Walker is the only character not online at
  // this wipe.
  admin->SendText("/" + std::string(kWipePlayersKeyword));
  ASSERT_TRUE(Until(*admin, "Players wiped!")) << Output();
  EXPECT_TRUE(WaitForOutput("WIPEPLAYER by Root                ")) << Output();
  admin->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);

  // Stored slots follow the order in which the characters were created: Keeper in 0, Walker in 1.
  PlayerRecord keeper, walker;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, keeper));
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 1, walker));
  ASSERT_EQ(keeper.Name.Trimmed(), "Keeper");
  ASSERT_EQ(walker.Name.Trimmed(), "Walker");
  EXPECT_EQ(keeper.Deleted, 0) << "online at the wipe";
  EXPECT_EQ(walker.Deleted, -1);
}

}  // namespace
