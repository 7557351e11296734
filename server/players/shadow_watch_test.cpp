/*
 * Tests the shadow lookup as the transport uses it. The fixture connects two seeded clients and
 * gives them characters 2 and 3. It makes the second connection the shadow of character 2 and
 * marks character 3 as a super-administrator. One test checks that copies of the watched
 * connection's messages reach the watcher. The other test breaks one condition at a time and
 * checks that the link is cleared and nothing is sent.
 */
#include "players/shadow_watch.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/messages/handshake_messages.h"
#include "testkit/transport_fixture.h"

namespace {

class WatcherTest : public TransportTest {
 protected:
  // Casts a fixture connection number to the 16-bit type that the send calls take.
  static std::int16_t I(int slot) { return static_cast<std::int16_t>(slot); }
  const std::vector<std::uint8_t> data = {29, 7, 70, 255, 0};

  void SetUp() override {
    TransportTest::SetUp();
    SetWatcherLookup(&Shadow_Watcher);
    watched = ConnectSeeded("10.0.0.1");
    watcher = ConnectSeeded("10.0.0.2");
    ClientAt(watched).PlayerIndex = 2;
    ClientAt(watcher).PlayerIndex = 3;
    PlayerAt(2).ShadowConnection = I(watcher);
    // Any nonzero value counts, because Shadow_Watcher only tests SuperAdmin against 0.
    PlayerAt(3).SuperAdmin = -1;
  }
  int watched = 0;
  int watcher = 0;
};

TEST_F(WatcherTest, EveryMessageOfTheWatchedCharacterReachesTheWatcherUnderHisOwnCheckBytes) {
  const auto list = clsPktClientList().GetData();
  Send_Data(I(watcher), list, -1, -1);  // the watcher's row moves on alone
  Send_Data(I(watched), list, -1, -1);
  Send_Text(I(watched), "hi", 0);
  EXPECT_EQ(Received(watched).size(), 2u);
  const auto copies = Received(watcher);  // the trailers follow the watcher's own row
  // The watcher gets three messages: its own list message, then one copy of each of the two
  // messages sent to the watched connection, so the text copy comes last.
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[2].text, "hi");
  EXPECT_EQ(PlayerAt(2).ShadowConnection, watcher);
}

TEST_F(WatcherTest, ShadowingEndsWhenTheWatcherCanNoLongerBeServed) {
  struct Case {
    const char* why;
    std::function<void()> breakIt;
  };
  // Each case breaks one condition that Shadow_Watcher checks: the watcher's socket state, its
  // SuperAdmin flag, its character, or the shadow number being a served connection.
  const Case cases[] = {
      {"disconnected", [this] { sockets.Close(watcher); }},
      {"no super-administrator", [] { PlayerAt(3).SuperAdmin = 0; }},
      {"no character", [this] { ClientAt(watcher).PlayerIndex = -1; }},
      {"not a connection", [] { PlayerAt(2).ShadowConnection = 30000; }},
  };
  for (const Case& c : cases) {
    // Rebuilding the fixture gives each case a working shadow link before it breaks one part of
    // it.
    TearDown();
    SetUp();
    c.breakIt();
    EXPECT_EQ(Send_Data(I(watched), data, -1, -1), -1) << c.why;
    EXPECT_EQ(PlayerAt(2).ShadowConnection, 0) << c.why;
    // Once the link is found broken, no bytes may reach the watcher's socket.
    EXPECT_TRUE(sockets.Sent(watcher).empty()) << c.why;
  }
}

}  // namespace
