// The administrators' land tools through the real server: a super
// administrator raises the ground under him with a typed command, the world
// keeps the added ground, and the characters who see the cell get their view
// again.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <numeric>
#include <string>

#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

class LandToolsE2E : public ServerTest {
 protected:
  // The sum of all elevation.map bytes taken as unsigned, so any raised ground shows as a larger
  // sum.
  long Ground() {
    const std::string bytes = server.Folder().Read("elevation.map");
    return std::accumulate(bytes.begin(), bytes.end(), 0L,
                           [](long sum, char c) { return sum + static_cast<unsigned char>(c); });
  }
};

TEST_F(LandToolsE2E, ASuperAdministratorRaisesTheGroundForEveryoneInView) {
  const std::string settings = "SUPERADMIN=ROOT\r\nALLOWSUPERALLRIGHTS";
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  // Written while no server runs, so the next start reads both accounts, Root and Bob.
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}, {"Bob", "pw", nullptr}});
  StartServer(settings);

  auto admin = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(admin);
  ASSERT_TRUE(Create_Character(*admin, "Shaper")) << Output();
  ASSERT_TRUE(Enter_World(*admin, "Shaper")) << Output();
  auto watcher = Logged_On(Port(), "127.0.0.3", "Bob", false);
  ASSERT_TRUE(watcher);
  ASSERT_TRUE(Create_Character(*watcher, "Watcher")) << Output();
  ASSERT_TRUE(Enter_World(*watcher, "Watcher")) << Output();
  // The saved map after this stop is the baseline, taken before any raise.
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  const long before = Ground();

  StartServer(settings);
  admin = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(admin);
  ASSERT_TRUE(Enter_World(*admin, "Shaper")) << Output();
  watcher = Logged_On(Port(), "127.0.0.3", "Bob", false);
  ASSERT_TRUE(watcher);
  ASSERT_TRUE(Enter_World(*watcher, "Watcher")) << Output();

  admin->SendText("/RAISE 9");
  ASSERT_TRUE(WaitForOutput("@@ NOTE: /RAISE 9 :: by Root at (")) << Output();
  bool resent = false;
  // Only a message of id 10 ends the wait. If Watcher's connection runs dry first, the assert
  // fails.
  while (!resent) {
    const auto in = watcher->Receive();
    ASSERT_TRUE(in) << "the watcher sees the raised cell again";
    resent = in->id == 10;
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  // 9 was asked for, but the saved sum grows by exactly 5.
  EXPECT_EQ(Ground() - before, 5) << "a super administrator raises by at most 5";
}

}  // namespace
