// The interpreter on the real server: an event named by world.ini runs on the
// game clock's pass and its GLOBAL notice reaches a player in the world.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "protocol/field_encoding.h"
#include "testkit/client_file.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

class EventInterpreterE2E : public ServerTest {};

TEST_F(EventInterpreterE2E, AStartedEventBroadcastsItsNoticeAtAPass) {
  const std::string settings = "EVENTSTART=DEBT";
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Pat", "pw", nullptr}});
  server.Folder().Write("debt.es", "GDIM G\nBEGIN\nLET G = 5\n:LOOP\nGLOBAL Debt: %0-G%\nWAIT 0\nGOTO LOOP\n");
  StartServer(settings);
  EXPECT_TRUE(WaitForOutput("Event Started : DEBT")) << Output();

  auto pat = Logged_On(Port(), "127.0.0.3", "Pat", false);
  ASSERT_TRUE(pat);
  ASSERT_TRUE(Create_Character(*pat, "Pilgrim")) << Output();
  ASSERT_TRUE(Enter_World(*pat, "Pilgrim")) << Output();

  // A pass comes every fourth game minute, 16 seconds at the clock's rate.
  AdvanceClock(20);
  const codec::Rgb cream = codec::TextColorRgb(18);
  const std::uint32_t color = cream.r + 256u * cream.g + 65536u * cream.b;
  bool heard = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!heard && std::chrono::steady_clock::now() < deadline) {
    const auto in = pat->Receive();
    if (!in) break;
    if (in->id == 41 && in->text == "Debt: -5") {
      EXPECT_EQ(in->color, color);
      heard = true;
    }
  }
  EXPECT_TRUE(heard) << Output();
  EXPECT_TRUE(WaitForOutput("Global: Debt: -5")) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
