#include "core/connections/connection_slots.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "accounts/store/client_save.h"
#include "core/connections/client_record.h"
#include "core/connections/name_list.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/listener_watch.h"
#include "core/transport/socket_port.h"
#include "platform/console_model.h"
#include "platform/event_loop.h"
#include "platform/sockets.h"
#include "players/player_record.h"
#include "testkit/transport_fixture.h"

namespace {

class ConnectionSlotsTest : public TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    SetClientSaveHook([this](std::int16_t index) {
      saved.push_back(index);
      return saveSucceeds;
    });
  }
  void TearDown() override {
    SetClientSaveHook(nullptr);
    TransportTest::TearDown();
  }
  static std::string Ip(int n) { return "10.0.1." + std::to_string(n); }

  std::vector<std::int16_t> saved;
  bool saveSucceeds = true;
};

TEST_F(ConnectionSlotsTest, NewConnectionTakesTheFirstClosedSlotWithAFreshRecord) {
  for (int i = 1; i <= 10; ++i) ASSERT_EQ(sockets.Connect(Ip(i)), i);
  ClientAt(5).LastChat.Assign("hello");
  ClientAt(5).RepeatCount = 4;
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
  for (int i = 1; i <= 100; ++i) ASSERT_EQ(sockets.Connect(Ip(i)), i);
  EXPECT_EQ(sockets.Connect(Ip(101)), 0);
  EXPECT_TRUE(Logged("Client connection refused!"));
  EXPECT_EQ(sockets.Rejected(), 1);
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
    for (int i = 2; i <= 4; ++i) open += sockets.State(i) == SocketState::Connected ? 1 : 0;
    EXPECT_EQ(open, k.kept) << "MAXDUPIP " << k.maxDupIp;
    EXPECT_TRUE(Logged("Client connected on " + std::to_string(2 + k.kept) + ", IP: 10.0.0.7"));
    EXPECT_TRUE(Logged("Booted multi-dup IP : 10.0.0.7"));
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

TEST_F(ConnectionSlotsTest, AccountIsWrittenBackOnlyForALoggedOnConnectionWithARecord) {
  struct Case {
    std::int16_t state;
    std::int32_t record;
    bool written;
  };
  const Case cases[] = {{ClientAwaitingLogon, 7, false}, {ClientLoggedOn, 7, true}, {ClientInWorld, 7, true},
                        {ClientLoggedOn, 0, false},      {ClientLoggedOn, -3, false}};
  for (const Case& k : cases) {
    saved.clear();
    const int slot = sockets.Connect();
    ClientAt(slot).ClientState = k.state;
    ClientAt(slot).RecordNumber = k.record;
    Boot_Client(static_cast<std::int16_t>(slot));
    EXPECT_EQ(saved.size(), k.written ? 1u : 0u) << "state " << k.state << " record " << k.record;
    EXPECT_EQ(ClientAt(slot).RecordNumber, 0);
  }
}

TEST_F(ConnectionSlotsTest, FailedWriteBackIsLoggedWithoutSecrets) {
  saveSucceeds = false;
  const int slot = sockets.Connect();
  ClientRecord& c = ClientAt(slot);
  c.ClientState = ClientLoggedOn;
  c.RecordNumber = 12;
  c.ClientName.Assign("Bob");
  c.Password.Assign("hunter2");
  Winsock1_Close(static_cast<std::int16_t>(slot));
  EXPECT_TRUE(Logged("Account 'Bob' (record 12) could not be written to client.dat"));
  EXPECT_FALSE(Logged("hunter2"));
  EXPECT_EQ(ClientAt(slot).ClientState, ClientFree);
}

TEST_F(ConnectionSlotsTest, CleanUpTakesTheCharacterOutAndRebuildsTheNameList) {
  const int a = ConnectAwaitingLogon("10.0.0.1");
  const int b = ConnectAwaitingLogon("10.0.0.2");
  ClientAt(a).ClientState = ClientInWorld;
  ClientAt(a).ClientName.Assign("ALICE");
  ClientAt(a).PlayerIndex = 2;
  PlayerAt(2).Name.Assign("Alicia");
  ClientAt(b).ClientName.Assign("BOB");
  ClientAt(b).ClientState = ClientLoggedOn;
  ConnectAwaitingLogon("10.0.0.3");
  ConnectSeeded("10.0.0.4");  // not listed before its machine report
  Update_Name_List();
  const auto& lines = Console().ListBoxes["lstName"].Items;
  EXPECT_EQ(lines, (std::vector<std::string>{"1-ALICE : Alicia : 10.0.0.1", "2-BOB : 10.0.0.2",
                                             "3- **UNKNOWN** : 10.0.0.3"}));
  Received(b);
  Winsock1_Close(static_cast<std::int16_t>(a));
  EXPECT_EQ(ClientAt(a).PlayerIndex, -1);
  EXPECT_EQ(lines, (std::vector<std::string>{"2-BOB : 10.0.0.2", "3- **UNKNOWN** : 10.0.0.3"}));
  // Every connection with an account name hears the new count.
  const auto out = Received(b);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].id, 29);
  EXPECT_EQ(out[0].bytes[1], '1');
  EXPECT_EQ(out[0].bytes[21], 255);
}

TEST_F(ConnectionSlotsTest, SocketErrorIsLoggedAndEndsTheConnection) {
  const int slot = ConnectAwaitingLogon();
  Winsock1_Error(static_cast<std::int16_t>(slot), 10054, "Connection reset by peer");
  EXPECT_TRUE(Logged("Winsock1(1) error: 10054 : Connection reset by peer : ClientState = 3"));
  EXPECT_TRUE(Logged("Connection '' (1) closed."));
  EXPECT_EQ(sockets.State(slot), SocketState::Closed);
  EXPECT_EQ(ClientAt(slot).ClientState, ClientFree);
}

TEST_F(ConnectionSlotsTest, CloseOfTheListenerDoesNothing) {
  Winsock1_Close(0);
  EXPECT_EQ(Log(), "");
}

TEST_F(ConnectionSlotsTest, DelayedCloseReachesOnlyTheConnectionItWasMeantFor) {
  modEvent_Init();
  const int first = sockets.Connect();
  modEvent_Add_Event(Close_Connection, GetTime() + 10, static_cast<std::int16_t>(first), 0, 0, 0, 0, 0);
  const int mine = sockets.Connect("10.0.0.2");
  modEvent_Add_Event(Close_Connection, GetTime() + 10, static_cast<std::int16_t>(mine), 0, 0, 0, 0, 0);
  sockets.PeerCloses(first);
  ASSERT_EQ(sockets.Connect("10.0.0.3"), first);  // a stranger takes the slot
  ClientAt(mine).ClientName.Assign("NEWBIE");
  clock.Advance(11);
  modEvent_Process_Events();
  EXPECT_EQ(sockets.State(first), SocketState::Connected);
  EXPECT_EQ(sockets.State(mine), SocketState::Closed);
  EXPECT_TRUE(Logged("Connection 'NEWBIE' (2) closed."));
  EXPECT_EQ(ClientAt(mine).ClientState, ClientFree) << "the slot is cleaned, not left as a ghost";
}

// The listener itself, over the platform's sockets.
TEST(ListenerWatch, FailedListenerIsOpenedAgainAfterThePause) {
  Sockets_Init();
  Listen(0, "127.0.0.1");
  const std::uint16_t port = LocalPort(kListenSocket);
  Listener_Watch_Init();
  Listener_Set_Reopen_Pause(std::chrono::milliseconds(0));
  Listener_Remember(port, "127.0.0.1");
  Close(kListenSocket);
  Winsock1_Error(0, 24, "Too many open files");
  EXPECT_TRUE(RunEventLoopUntil([] { return State(kListenSocket) == SocketState::Listening; },
                                std::chrono::milliseconds(5000)));
  EXPECT_EQ(LocalPort(kListenSocket), port);
  Listener_Watch_Init();
  Sockets_Init();
}

}  // namespace
