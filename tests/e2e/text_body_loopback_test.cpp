// A variable text crosses the wire only from a logged-on connection. This test
// runs the transport in this process on the platform's real sockets, lets
// testkit's client talk to it over loopback from a thread of its own, and
// moves the connection to state 4 by hand, so no account store is needed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <thread>

#include "console/log_box.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/server_state.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/receive.h"
#include "core/transport/transport_start.h"
#include "platform/event_loop.h"
#include "platform/sockets.h"
#include "players/player_record.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/map_messages.h"
#include "protocol/messages/text_messages.h"
#include "shell/core_hooks.h"
#include "testkit/protocol_client.h"
#include "testkit/temp_folder.h"

namespace {

using namespace std::chrono_literals;

class TextBodyLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolder(folder.Path());
    Install_Core_Hooks();
    Log_Init();
    txtMessage_Clear();
    Settings_Init();
    Settings_Apply_Defaults(Settings);
    Server_State_Init();
    GetTime_Start();
    modPlayer_Init_Slots(10);
    platform::Sockets_Init();
    std::string failure;
    ASSERT_TRUE(Transport_Start(0, "127.0.0.1", failure)) << failure;
    ::setenv("TARROWMERE_TRACE", folder.File("trace.txt").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TARROWMERE_TRACE");
    platform::Sockets_Init();
    platform::SetSocketEvents(nullptr);
    SetProgramFolder(".");
  }
  static bool RunUntil(const std::function<bool()>& done) { return platform::RunEventLoopUntil(done, 5000ms); }

  TempFolder folder;
};

TEST_F(TextBodyLoopback, HeaderAnnouncingTenTakesTheNextTwelveBytesAsItsBody) {
  ProtocolClient client;
  std::promise<void> loggedOn;
  std::atomic<int> step{0};
  std::thread talker([&] {
    if (!client.Connect(platform::LocalPort(platform::kListenSocket)) || !client.HandshakeAndInfo2()) return;
    step = 1;
    loggedOn.get_future().wait();
    clsPktText header;
    header.TextSize(10);
    client.Send(header);
    // Ten bytes that would read as forbidden message 20, five times over.
    client.SendFramed(std::vector<std::uint8_t>{20, 0, 20, 0, 20, 0, 20, 0, 20, 0});
    // A whole message after the body: its check byte is the fourth one counted only when the body
    // took exactly its twelve bytes.
    clsPktContainerAction next;
    client.Send(next);
    step = 2;
  });
  ASSERT_TRUE(RunUntil([&] { return step == 1 && ClientAt(1).ClientState == ClientAwaitingLogon; }));
  ClientAt(1).ClientState = ClientLoggedOn;
  loggedOn.set_value();
  ASSERT_TRUE(RunUntil([&] { return step == 2 && ClientAt(1).RecvCheckCount == 4; }));
  talker.join();
  EXPECT_EQ(platform::State(1), platform::SocketState::Connected);
  EXPECT_EQ(PendingText(1).TextSize(), 0);
  // The body reached its handler, which found no character in state 4.
  EXPECT_NE(txtMessage_Text().find("Error_Recv_V_Text_String"), std::string::npos);
  // The container action was read as one and answered nothing outside the world.
  EXPECT_EQ(txtMessage_Text().find("Error_Recv_Container_Action"), std::string::npos);
  EXPECT_EQ(txtMessage_Text().find("RECV'D"), std::string::npos);
}

}  // namespace
