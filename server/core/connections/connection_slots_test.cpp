/*
 * Tests the slot events over the fixture's simulated sockets. sockets.Connect drives a connection
 * request and returns the slot taken, or 0. PeerCloses raises the close event, and Logged looks
 * for a log line. The last test uses the platform's real sockets.
 */
#include "core/connections/connection_slots.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "core/connections/client_record.h"
#include "core/connections/logon_guard.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/check_byte_algorithms.h"
#include "core/transport/listener_watch.h"
#include "core/transport/socket_port.h"
#include "platform/event_loop.h"
#include "platform/sockets.h"
#include "testkit/transport_fixture.h"

namespace {

class ConnectionSlotsTest : public TransportTest {
 protected:
  static std::string Ip(int n) { return "10.0.1." + std::to_string(n); }
};

TEST_F(ConnectionSlotsTest, NewConnectionTakesTheFirstClosedSlotWithAFreshRecord) {
  for (int i = 1; i <= 10; ++i) ASSERT_EQ(sockets.Connect(Ip(i)), i);
  ClientAt(5).LastChat.Assign("hello");
  ClientAt(5).RepeatCount = 4;
  // Slot 5 becomes the first closed slot, so the next connection must reuse it with a wiped record
  // and a new serial.
  sockets.PeerCloses(5);
  const std::uint32_t oldSerial = ClientAt(5).Serial;
  EXPECT_EQ(sockets.Connect(Ip(11)), 5);
  const ClientRecord& c = ClientAt(5);
  EXPECT_EQ(c.ClientState, ClientAwaitingVersion);
  EXPECT_EQ(c.PlayerIndex, -1);
  EXPECT_EQ(c.ClientName.Raw(), std::string(20, ' '));
  EXPECT_EQ(c.LastChat.Raw(), std::string(300, ' '));
  EXPECT_EQ(c.RepeatCount, 0);
  EXPECT_NE(c.Serial, oldSerial);
  EXPECT_TRUE(Logged("Client connected on 5, IP: 10.0.1.11"));
}

TEST_F(ConnectionSlotsTest, WithEverySlotTakenTheRequestIsRefusedAndLetGo) {
  // Every slot held by a logged-on client: none may be closed for a newcomer.
  for (int i = 1; i <= 100; ++i) {
    ASSERT_EQ(sockets.Connect(Ip(i)), i);
    ClientAt(i).ClientState = ClientLoggedOn;
    Logon_Guard_Logged_On(static_cast<std::int16_t>(i));
  }
  // 0 means the request was refused.
  EXPECT_EQ(sockets.Connect(Ip(101)), 0);
  EXPECT_TRUE(Logged("Client connection refused!"));
  EXPECT_EQ(sockets.Rejected(), 1);
  // Told why before it is let go: one text, framed before any check-byte rows exist.
  const std::vector<std::uint8_t>& told = sockets.Farewell();
  const std::string text = kServerFullText;
  // The frame's length: 6 header bytes, 2 more, the text and 2 closing bytes.
  ASSERT_EQ(told.size(), 6u + 2u + text.size() + 2u);
  EXPECT_EQ(told[0], 41);
  EXPECT_EQ(told[4], text.size());
  EXPECT_EQ(std::string(told.begin() + 8, told.begin() + 8 + static_cast<std::ptrdiff_t>(text.size())), text);
  EXPECT_EQ(told[6], 0);
  // Check byte 0, because no check-byte rows exist yet for a connection that was never accepted.
  EXPECT_EQ(told[7], Calc_CheckSum(std::span<const std::uint8_t>(told.data(), 6), 0));
  EXPECT_EQ(told[told.size() - 2], 0);
  // No slot was given up for the newcomer.
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(sockets.RemoteHostIP(i), Ip(i));
}

TEST_F(ConnectionSlotsTest, ConnectionsFromOneAddressStopAtMaxDupIp) {
  struct Case {
    std::int16_t maxDupIp;
    int kept;  // connections from the address that stay
  };
  for (const Case& k : {Case{2, 2}, Case{0, 0}, Case{1, 1}}) {
    TearDown();
    SetUp();
    ASSERT_EQ(sockets.Connect("10.9.9.9"), 1);  // another address, which does not count
    Settings.MAXDUPIP = k.maxDupIp;
    for (int n = 0; n < 3; ++n) sockets.Connect("10.0.0.7");
    int open = 0;
    for (int i = 2; i <= 4; ++i) open += sockets.State(i) == platform::SocketState::Connected ? 1 : 0;
    EXPECT_EQ(open, k.kept) << "MAXDUPIP " << k.maxDupIp;
    EXPECT_TRUE(Logged("Client connected on " + std::to_string(2 + k.kept) + ", IP: 10.0.0.7"));
    EXPECT_TRUE(Logged("Booted multi-dup IP : 10.0.0.7"));
    // The booted slot has been cleaned back to free.
    EXPECT_EQ(ClientAt(2 + k.kept).ClientState, ClientFree);
  }
}

TEST_F(ConnectionSlotsTest, PeerCloseIsLoggedWithTheNameAndFreesTheSlot) {
  const int slot = ConnectAwaitingLogon();
  ClientAt(slot).ClientName.Assign("Bob");
  sockets.PeerCloses(slot);
  EXPECT_TRUE(Logged("Connection 'Bob' (1) closed."));
  EXPECT_EQ(ClientAt(slot).ClientState, ClientFree);
  EXPECT_EQ(ClientAt(slot).ClientName.Raw(), std::string(20, ' '));
}

// With no clean-up installed, the record is only reset, and the log line and the freed state stay
// the same.
TEST_F(ConnectionSlotsTest, WithoutTheGamesCleanUpAClosedSlotIsOnlyReset) {
  SetSlotCleanup(nullptr);
  const int slot = ConnectAwaitingLogon();
  ClientAt(slot).ClientName.Assign("Bob");
  sockets.PeerCloses(slot);
  EXPECT_TRUE(Logged("Connection 'Bob' (1) closed."));
  EXPECT_EQ(ClientAt(slot).ClientState, ClientFree);
  EXPECT_EQ(ClientAt(slot).ClientName.Raw(), std::string(20, ' '));
}

TEST_F(ConnectionSlotsTest, SocketErrorIsLoggedAndEndsTheConnection) {
  const int slot = ConnectAwaitingLogon();
  Winsock1_Error(static_cast<std::int16_t>(slot), 10054, "Connection reset by peer");
  EXPECT_TRUE(Logged("Winsock1(1) error: 10054 : Connection reset by peer : ClientState = 3"));
  // The name was never set, so the trimmed name logs as ''.
  EXPECT_TRUE(Logged("Connection '' (1) closed."));
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Closed);
  EXPECT_EQ(ClientAt(slot).ClientState, ClientFree);
}

TEST_F(ConnectionSlotsTest, CloseOfTheListenerDoesNothing) {
  Winsock1_Close(0);
  EXPECT_EQ(Log(), "");
}

// Both closes are scheduled 10 seconds ahead. The first slot changes hands before its event fires,
// so that event must leave the stranger connected, while the event for mine still closes mine.
TEST_F(ConnectionSlotsTest, DelayedCloseReachesOnlyTheConnectionItWasMeantFor) {
  modEvent_Init();
  const int first = sockets.Connect();
  modEvent_Add_Event(Close_Connection, GetTime() + 10, static_cast<std::int16_t>(first), 0, 0, 0, 0, 0);
  const int mine = sockets.Connect("10.0.0.2");
  modEvent_Add_Event(Close_Connection, GetTime() + 10, static_cast<std::int16_t>(mine), 0, 0, 0, 0, 0);
  sockets.PeerCloses(first);
  ASSERT_EQ(sockets.Connect("10.0.0.3"), first);  // a stranger takes the slot
  ClientAt(mine).ClientName.Assign("NEWBIE");
  // Moves 1 second past the events' time, so both are due.
  clock.Advance(11);
  modEvent_Process_Events();
  EXPECT_EQ(sockets.State(first), platform::SocketState::Connected);
  EXPECT_EQ(sockets.State(mine), platform::SocketState::Closed);
  EXPECT_TRUE(Logged("Connection 'NEWBIE' (2) closed."));
  EXPECT_EQ(ClientAt(mine).ClientState, ClientFree) << "the slot is cleaned, not left as a ghost";
}

// The listener itself, over the platform's sockets.
TEST(ListenerWatch, FailedListenerIsOpenedAgainAfterThePause) {
  platform::Sockets_Init();
  // Port 0 lets the system choose a free port, which is read back below.
  platform::Listen(0, "127.0.0.1");
  const std::uint16_t port = platform::LocalPort(platform::kListenSocket);
  Listener_Watch_Init();
  // A zero pause lets the reopen happen within the event loop's wait.
  Listener_Set_Reopen_Pause(std::chrono::milliseconds(0));
  Listener_Remember(port, "127.0.0.1");
  platform::Close(platform::kListenSocket);
  // An error on index 0 is the listener's, which triggers the reopen after the socket is closed.
  Winsock1_Error(0, 24, "Too many open files");
  EXPECT_TRUE(platform::RunEventLoopUntil([] { return platform::State(platform::kListenSocket) == platform::SocketState::Listening; },
                                std::chrono::milliseconds(5000)));
  EXPECT_EQ(platform::LocalPort(platform::kListenSocket), port);
  // Resets the watch and the sockets, so later tests start without this listener.
  Listener_Watch_Init();
  platform::Sockets_Init();
}

}  // namespace
