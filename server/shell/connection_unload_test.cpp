/*
 * Checks Unload_Connections on one named in-world connection and one connection awaiting logon,
 * with a save hook that records which slots are written back.
 */
#include "shell/connection_unload.h"

#include <gtest/gtest.h>

#include "accounts/store/client_save.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_queries.h"
#include "testkit/transport_fixture.h"

namespace {

class ConnectionUnloadTest : public TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    written.clear();
    SetClientSaveHook([this](std::int16_t index) {
      written.push_back(index);
      return true;
    });
    playing = sockets.Connect("10.0.0.1");
    // The leading blanks let the test see the name stored trimmed and then padded to 20
    // characters.
    ClientAt(playing).ClientName.Assign("  PLAYER");
    ClientAt(playing).ClientState = ClientInWorld;
    ClientAt(playing).PlayerIndex = 2;
    ClientAt(playing).RecordNumber = 4;
    anonymous = ConnectAwaitingLogon("10.0.0.2");
  }
  void TearDown() override {
    SetClientSaveHook(nullptr);
    TransportTest::TearDown();
  }
  std::vector<std::int16_t> written;
  int playing = 0;
  int anonymous = 0;
};

TEST_F(ConnectionUnloadTest, NamedConnectionsAreClosedAndWrittenBackWhenSaving) {
  for (bool save : {true, false}) {
    // TearDown followed by SetUp gives each save mode fresh sockets and an empty written list.
    TearDown();
    SetUp();
    Unload_Connections(save);
    EXPECT_EQ(written.size(), save ? 1u : 0u);
    EXPECT_EQ(sockets.State(playing), platform::SocketState::Closed);
    EXPECT_EQ(ClientAt(playing).ClientName.Raw(), "PLAYER" + std::string(14, ' '));
    EXPECT_EQ(sockets.State(anonymous), platform::SocketState::Connected) << "a connection without a name is left alone";
  }
}

TEST_F(ConnectionUnloadTest, InWorldSlotsAreTheCharactersOfConnectionsInTheWorld) {
  // A connection still entering the world is not counted, so only player slot 2, from the in-world
  // connection, is returned.
  const int entering = sockets.Connect("10.0.0.3");
  ClientAt(entering).ClientState = ClientEnteringWorld;
  ClientAt(entering).PlayerIndex = 5;
  EXPECT_EQ(In_World_Player_Slots(), std::vector<std::int16_t>{2});
}

}  // namespace
