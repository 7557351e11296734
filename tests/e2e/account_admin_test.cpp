// Account administration through the real server: an ultra administrator in
// the world adds an account by a typed command, and a new client logs on with
// it straight away.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

class AccountAdminE2E : public ServerTest {
 protected:
  // The next text line that is no control line of the client.
  static std::optional<std::string> NextText(ProtocolClient& c) {
    while (auto in = c.Receive()) {
      if (in->id == 41 && in->text.rfind("@@\\\\//", 0) != 0) return in->text;
    }
    return std::nullopt;
  }
};

TEST_F(AccountAdminE2E, AnUltraAdministratorAddsAnAccountThatLogsOnAtOnce) {
  const std::string settings = "ULTRAADMIN=ROOT";
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}});
  StartServer(settings);

  auto admin = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(admin);
  ASSERT_TRUE(Create_Character(*admin, "Warden")) << Output();
  ASSERT_TRUE(Enter_World(*admin, "Warden")) << Output();

  admin->SendText("/CLIENTADD Newbie,Sesame");
  std::optional<std::string> line;
  while ((line = NextText(*admin)) && line->rfind("Client added", 0) != 0 && line->rfind("Cannot add", 0) != 0) {
  }
  ASSERT_TRUE(line) << Output();
  EXPECT_EQ(*line, "Client added :  Newbie, ");

  ProtocolClient fresh;
  ASSERT_TRUE(fresh.Connect(Port(), "127.0.0.3"));
  ASSERT_TRUE(fresh.HandshakeAndInfo2()) << fresh.LastError();
  EXPECT_EQ(fresh.Logon("newbie", "sesame").reply, 255);
  EXPECT_EQ(Output().find("Sesame"), std::string::npos) << "a password never reaches the log";
  EXPECT_EQ(Output().find("SESAME"), std::string::npos);
}

}  // namespace
