// An event script on the real server finds a player near a place, puts a
// tagged monster beside him that greets him, and speaks to him by UUID: all
// of it reaches his client at the first pass of the interpreter.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>

#include "base/text.h"
#include "protocol/field_encoding.h"
#include "protocol/messages/location_messages.h"
#include "testkit/client_file.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

constexpr std::int16_t kGreyWolf = 2;  // the demo world's Grey Wolf
// No spawn pass runs while the test does: the only wolf is the script's.
const std::string kSettings = "ULTRAADMIN=ROOT\r\nMONSTERSPAWNPROCESSSECONDS=3600";

int Code(std::uint32_t color) {
  for (int k = 0; k <= 18; ++k) {
    const codec::Rgb c = codec::TextColorRgb(k);
    if (c.r + 256u * c.g + 65536u * c.b == color) return k;
  }
  return -1;
}

bool Is_Wolf(const ProtocolClient::Incoming& in) {
  if (in.id == 72) return in.As<clsPktMonsterLocation>().MonsterID() == kGreyWolf;
  if (in.id == 17) return RTrimBlanks(in.As<clsPktPlayerLocation>().Name()) == "Grey Wolf";
  return false;
}

class EventMonsterPlayerE2E : public ServerTest {};

TEST_F(EventMonsterPlayerE2E, AScriptGreetsTheNearestPlayerThroughATaggedMonster) {
  StartServer(kSettings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}, {"Pat", "pw", nullptr}});
  server.Folder().Write("greeter.es",
                        "DIM X\nDIM Y\nDIM Z\nBEGIN\n"
                        ":LOOK\nIFPLAYERNEAR 250, 250, 0, 300, FOUND\nWAIT 0\nGOTO LOOK\n"
                        ":FOUND\nPLAYERLOCATION GETNEARESTPLAYER(), X, Y, Z\n"
                        "MONSTERADD Grey Wolf, X + 1, Y, Z, 1, 41\n"
                        "MONSTERCHAT 41,Greetings\n"
                        "SENDMESSAGE GETNEARESTPLAYER(),Hello %GETNEARESTPLAYER()%\nEND\n");
  StartServer(kSettings);

  auto root = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(root);
  // Only a name with "admin" in it gets the administrator's flag, which
  // keeps him out of the script's search for players.
  ASSERT_TRUE(Create_Character(*root, "Adminwarden")) << Output();
  ASSERT_TRUE(Enter_World(*root, "Adminwarden")) << Output();
  auto pat = Logged_On(Port(), "127.0.0.3", "Pat", false);
  ASSERT_TRUE(pat);
  ASSERT_TRUE(Create_Character(*pat, "Pilgrim")) << Output();
  ASSERT_TRUE(Enter_World(*pat, "Pilgrim")) << Output();

  root->SendText("/EVENTSTART greeter");
  EXPECT_TRUE(WaitForOutput("Event Started : greeter")) << Output();
  // A pass comes every fourth game minute, 16 seconds at the clock's rate.
  AdvanceClock(20);

  bool wolf = false, greeted = false;
  std::string hello;
  int helloCode = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (hello.empty() && std::chrono::steady_clock::now() < deadline) {
    const auto in = pat->Receive();
    if (!in) break;
    if (Is_Wolf(*in)) wolf = true;
    if (in->id != 41) continue;
    if (in->text == "Grey Wolf says: Greetings") {
      EXPECT_EQ(Code(in->color), 15);
      EXPECT_TRUE(wolf) << "the monster is seen before it speaks";
      greeted = true;
    }
    if (in->text.rfind("Hello ", 0) == 0) {
      hello = in->text;
      helloCode = Code(in->color);
    }
  }
  EXPECT_TRUE(wolf) << Output();
  EXPECT_TRUE(greeted) << Output();
  ASSERT_FALSE(hello.empty()) << Output();
  EXPECT_EQ(helloCode, 18);
  EXPECT_EQ(hello, "Hello 2") << "the UUID of the second character made, not the administrator's";
  EXPECT_TRUE(WaitForOutput("Event ended : GREETER")) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
