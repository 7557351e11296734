// A player's password change on the real server: the new password is hashed
// off the event loop, so what the player sends behind "/PASSWORD" is answered
// first, a second change while the first is under way is refused, and once
// the change is answered the new password logs on and the old one does not.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "protocol/messages/map_messages.h"
#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

const std::string kChanged = "Password changed to : ";
const std::string kStillBeingMade =
    "Your last password change is still being made; send the new one once it is answered.";

class PasswordChangeE2E : public ServerTest {
 protected:
  // Holds what the client sends until Flush, so the server takes it all in
  // one read, in one turn of its loop.
  static void Hold(ProtocolClient& c, bool on) {
    const int flag = on ? 1 : 0;
    ASSERT_EQ(::setsockopt(c.Fd(), IPPROTO_TCP, TCP_CORK, &flag, sizeof flag), 0);
  }
};

// The player is an administrator (a listed account whose character is named
// so): his commands are not held to one a second as other players' are, so
// all of them reach the loop in one turn, behind the change.
TEST_F(PasswordChangeE2E, TheLoopAnswersWhatFollowsAndTheNewPasswordLogsOn) {
  const std::string settings = "ADMIN=PAT";
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Pat", "pw", nullptr}});
  StartServer(settings);
  auto player = Logged_On(Port(), "127.0.0.2", "Pat", false);
  ASSERT_TRUE(player);
  ASSERT_TRUE(Create_Character(*player, "PatAdmin")) << Output();
  ASSERT_TRUE(Enter_World(*player, "PatAdmin")) << Output();

  Hold(*player, true);
  player->SendText("/PASSWORD Mine");
  player->SendText("/PASSWORD Other");
  player->SendText("/PING behind");
  clsPktMovePlayer move;
  move.Direction(6);
  move.ViewOffset(5);
  player->Send(move);
  Hold(*player, false);

  // What came, in order, up to the change's answer: the others' answers all
  // come before it, since the loop never waited for the hash.
  std::vector<std::string> order;
  while (auto in = player->Receive()) {
    if (in->id == 33 && order.end() == std::find(order.begin(), order.end(), "move")) order.push_back("move");
    if (in->id != 41) continue;
    if (in->text == kChanged || in->text == kStillBeingMade) order.push_back(in->text);
    if (in->text.find("behind") != std::string::npos) order.push_back("ping");
    if (in->text == kChanged) break;
  }
  EXPECT_EQ(order, (std::vector<std::string>{kStillBeingMade, "ping", "move", kChanged})) << Output();
  player->Disconnect();
  ASSERT_TRUE(WaitForOutput("Connection 'Pat' (")) << Output();

  ProtocolClient again;
  ASSERT_TRUE(again.Connect(Port(), "127.0.0.3"));
  ASSERT_TRUE(again.HandshakeAndInfo2()) << again.LastError();
  EXPECT_EQ(again.Logon("Pat", "pw").reply, 0) << "the old password no longer logs on";
  EXPECT_EQ(again.Logon("Pat", "Other").reply, 0) << "the refused change was never made";
  EXPECT_EQ(again.Logon("Pat", "mine").reply, 255);
  EXPECT_EQ(Output().find("Mine"), std::string::npos) << "a password never reaches the log";
}

}  // namespace
