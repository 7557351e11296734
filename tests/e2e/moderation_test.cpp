// A super administrator keeps order on the real server: he muzzles a player,
// whose chat is then refused, boots another, whose connection ends, and
// shadows a third, whose messages then reach him as well, each stream under
// its own check bytes (the test client checks every trailer).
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

class ModerationE2E : public ServerTest {
 protected:
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }

  std::unique_ptr<ProtocolClient> In_World(const std::string& from, const std::string& account,
                                           const std::string& name) {
    auto c = Logged_On(Port(), from, account, false);
    if (!c || !Create_Character(*c, name) || !Enter_World(*c, name)) return nullptr;
    return c;
  }
};

TEST_F(ModerationE2E, AnAdministratorMuzzlesBootsAndShadows) {
  const std::string settings = "SUPERADMIN=ROOT";
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr},
                                                         {"Bob", "pw", nullptr},
                                                         {"Carl", "pw", nullptr},
                                                         {"Dana", "pw", nullptr}});
  StartServer(settings);

  auto admin = In_World("127.0.0.2", "Root", "Keeper");
  ASSERT_TRUE(admin) << Output();
  auto bob = In_World("127.0.0.3", "Bob", "Walker");
  ASSERT_TRUE(bob) << Output();
  auto carl = In_World("127.0.0.4", "Carl", "Carter");
  ASSERT_TRUE(carl) << Output();
  auto dana = In_World("127.0.0.5", "Dana", "Dancer");
  ASSERT_TRUE(dana) << Output();

  admin->SendText("/MUZZLE walker");
  EXPECT_TRUE(Hear_Start(*admin, "You Muzzled WALKER")) << Output();
  EXPECT_TRUE(Hear_Start(*bob, "You are Muzzled."));
  for (ProtocolClient* c : {admin.get(), bob.get(), carl.get(), dana.get()}) {
    EXPECT_TRUE(Hear_Start(*c, "WALKER has been muzzled.")) << "every client in the world is told";
  }
  EXPECT_TRUE(WaitForOutput(" MUZZLED WALKER")) << Output();
  bob->SendText("hello all");
  EXPECT_TRUE(Hear_Start(*bob, "You are muzzled."));
  EXPECT_TRUE(WaitForOutput("MUZZLED: Walker")) << Output();

  Next_Command_Allowed();
  admin->SendText("/BOOT carter");
  EXPECT_TRUE(Hear_Start(*admin, "Booted CARTER")) << Output();
  EXPECT_TRUE(carl->WaitForClose());
  EXPECT_TRUE(WaitForOutput(" booted CARTER")) << Output();

  Next_Command_Allowed();
  admin->SendText("/SHADOW dancer");
  EXPECT_TRUE(Hear_Start(*admin, "Shadowing DANCER")) << Output();
  // What only Dana is sent, the help a player gets for an unknown command,
  // reaches the administrator too.
  dana->SendText("/nosuchthing");
  const std::string help = "Chat Command Help (can use \\ / @ to prefix)";
  EXPECT_TRUE(Hear_Start(*dana, help));
  EXPECT_TRUE(Hear_Start(*admin, help)) << admin->LastError();

  Next_Command_Allowed();
  admin->SendText("/SHADOW");
  Next_Command_Allowed();
  dana->SendText("/nosuchthing");
  EXPECT_TRUE(Hear_Start(*dana, help));
  admin->SetPatience(std::chrono::milliseconds(500));
  EXPECT_FALSE(Hear_Start(*admin, help)) << "the shadow has ended";
}

}  // namespace
