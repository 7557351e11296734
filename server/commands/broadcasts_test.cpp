/*
 * Tests the two server-wide broadcasts on a transport fixture with one connection in the world and
 * one only logged on. A global message reaches only the in-world connection and is logged with a
 * "Global: " prefix. Server text reaches both connections in colour 12 on channel 0 and is logged.
 * The byte checks read the colour's first component at byte 1 and the channel at byte 5 of each
 * sent text.
 */
#include <gtest/gtest.h>

#include "commands/global_message.h"
#include "commands/server_broadcast.h"
#include "core/connections/client_record.h"
#include "testkit/transport_fixture.h"

namespace {

class BroadcastsTest : public TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    inWorld = ConnectSeeded("10.0.0.1");
    // The two states tell the broadcasts apart: one reaches only in-world connections, the other
    // every open one.
    ClientAt(inWorld).ClientState = ClientInWorld;
    loggedOn = ConnectSeeded("10.0.0.2");
    ClientAt(loggedOn).ClientState = ClientLoggedOn;
  }
  int inWorld = 0;
  int loggedOn = 0;
};

TEST_F(BroadcastsTest, GlobalMessageReachesTheWorldOnlyAndIsLogged) {
  modMisc_Send_Global_Message("World saved", 6);
  const auto out = Received(inWorld);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "World saved");
  EXPECT_EQ(out[0].bytes[1], 230);  // colour 6 is 230, 145, 0
  EXPECT_TRUE(Received(loggedOn).empty());
  EXPECT_TRUE(Logged("Global: World saved"));
}

TEST_F(BroadcastsTest, ServerTextReachesEveryOpenConnectionInColourTwelve) {
  modMisc_Broadcast_Server_Text("Restart in 5 minutes");
  for (int slot : {inWorld, loggedOn}) {
    const auto out = Received(slot);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "Restart in 5 minutes");
    EXPECT_EQ(out[0].bytes[1], 200);  // colour 12 is 200, 200, 255
    EXPECT_EQ(out[0].bytes[5], 0);    // channel 0
  }
  EXPECT_TRUE(Logged("Restart in 5 minutes"));
}

}  // namespace
