// A super administrator on the real server: his commands read his cell,
// switch tells off for everyone, act on another player, and leave their
// notes in the log; the same command from a plain player is no command.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

class SuperAdminE2E : public ServerTest {
 protected:
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }
};

TEST_F(SuperAdminE2E, ASuperAdministratorReadsSwitchesAndActsOnAPlayer) {
  const std::string settings = "SUPERADMIN=ROOT";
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

  bob->SendText("/WATER");
  EXPECT_TRUE(Hear_Start(*bob, "Chat Command Help (can use \\ / @ to prefix)")) << "no command for a plain player";

  admin->SendText("/WATER");
  const auto water = Hear_Start(*admin, "Water: ");
  ASSERT_TRUE(water) << Output();
  EXPECT_NE(water->text.find_first_of("0123456789"), std::string::npos);
  EXPECT_EQ(water->color, 200u + 256u * 200u + 65536u * 255u) << "colour 12";

  Next_Command_Allowed();
  admin->SendText("/DISABLETELL");
  EXPECT_TRUE(Hear_Start(*bob, "/TELL has been disabled"));
  ASSERT_TRUE(WaitForOutput("@@ NOTE: /DISABLETELL :: by Root at (")) << Output();

  Next_Command_Allowed();
  admin->SendText("/admin chain walker");
  EXPECT_TRUE(Hear_Start(*bob, "You have been CHAINED!"));
  EXPECT_TRUE(Hear_Start(*admin, "CHAIN successful!"));
  EXPECT_TRUE(WaitForOutput("ADMIN: Keeper CHAINED Walker")) << Output();
  EXPECT_TRUE(WaitForOutput("@@ NOTE: /admin chain walker :: by Root at (")) << Output();
}

}  // namespace
