// An ultra administrator on the real server: his /HOUR moves the game clock
// for every playing client, and his /SHUTDOWN stops the server with its
// saves, leaving his fixed note in the log.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include "protocol/messages/map_messages.h"
#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

class UltraAdminE2E : public ServerTest {
 protected:
  // The hour of the next world-state message the client receives.
  static std::optional<int> Next_Hour(ProtocolClient& c) {
    while (auto in = c.Receive()) {
      if (in->id == clsPktWorldState().GetData()[0]) return in->As<clsPktWorldState>().Hour();
    }
    return std::nullopt;
  }
};

TEST_F(UltraAdminE2E, AnUltraAdministratorMovesTheHourAndStopsTheServer) {
  const std::string settings = "ULTRAADMIN=ROOT";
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

  admin->SendText("/HOUR");
  const auto first = Next_Hour(*bob);
  ASSERT_TRUE(first) << Output();
  EXPECT_EQ(Next_Hour(*admin), first);
  AdvanceClock(1.05);  // one command a second
  admin->SendText("/hour");
  const auto second = Next_Hour(*bob);
  ASSERT_TRUE(second) << Output();
  EXPECT_EQ(*second, (*first + 1) % 24);

  AdvanceClock(1.05);
  admin->SendText("/SHUTDOWN");
  ASSERT_TRUE(WaitForOutput("/SHUTDOWN from Root                ")) << Output();
  AdvanceClock(4);  // the stop waits for the four-second timer
  EXPECT_EQ(server.WaitForExit(), 0) << Output();
  EXPECT_EQ(OutputCount("Server stopped."), 1) << Output();
  EXPECT_EQ(Output().find("final world save failed"), std::string::npos);
}

}  // namespace
