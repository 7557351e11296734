// The logon and logout messages through the receive path.
#include <gtest/gtest.h>

#include "accounts/accounts_test_fixture.h"
#include "accounts/logon/logon_gate.h"
#include "accounts/store/password_hash.h"
#include "console/log_box.h"

namespace {

class LogonHandlersTest : public AccountsTest {};

TEST_F(LogonHandlersTest, AnAcceptedLogonMovesToStateFourAndAnswers255BeforeTheOnlineCount) {
  const int slot = ConnectAwaitingLogon("10.0.0.3");
  pktLogon logon = Logon("Alice", "pw", true);
  ArriveFramed(slot, logon);
  // The gate waits for the password work, so the reply only comes once that work is finished.
  FinishPasswordWork();
  const auto out = Received(slot);
  // The accept byte 255 goes out before message 29, which the test name calls the online count.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0].reply);
  EXPECT_EQ(out[0].id, 255);
  EXPECT_EQ(out[1].id, 29);
  EXPECT_EQ(ClientAt(slot).ClientState, ClientLoggedOn);
  EXPECT_TRUE(Logged("Client 1 logged in as 'Alice' on IP: 10.0.0.3"));
  // The recent-client entry keeps the name in capitals.
  EXPECT_EQ(RecentClients(1).Name.Trimmed(), "ALICE");
}

TEST_F(LogonHandlersTest, ARefusalAnswersZeroAndLetsTheConnectionTryAgain) {
  const int slot = ConnectAwaitingLogon("10.0.0.3");
  const Answer refused = Send(slot, Logon("Nobody", "pw"));
  EXPECT_EQ(refused.reply, 0);
  EXPECT_EQ(refused.texts, std::vector<std::string>{"Sorry, bad username. You may need to create a new account."});
  EXPECT_TRUE(Logged("Client 1 denied login! User=Nobody on IP: 10.0.0.3"));
  EXPECT_EQ(ClientAt(slot).ClientState, ClientAwaitingLogon);
  // After a refusal the same connection can send a logon that creates the account, and it is
  // accepted.
  EXPECT_EQ(Send(slot, Logon("Nobody", "pw", true)).reply, 255);
}

TEST_F(LogonHandlersTest, ALogonOutsideStateThreeIsIgnored) {
  const int slot = LoggedOn("Alice", "pw");
  // The message box is cleared so the answer holds only what this logon produces.
  txtMessage_Clear();
  const Answer a = Send(slot, Logon("Other", "pw", true));
  // A reply of -1 means no reply byte was sent. A second logon from a logged-on connection makes
  // no account and writes nothing to the log.
  EXPECT_EQ(a.reply, -1);
  EXPECT_TRUE(a.texts.empty());
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(Log(), "");
}

TEST_F(LogonHandlersTest, TheFifthBadPasswordClosesTheConnection) {
  Account("Alice", "right");
  const int slot = ConnectAwaitingLogon("10.0.0.2");
  for (int n = 1; n <= kMaxBadPasswords; ++n) {
    // The socket stays open before each try, so it is the last failure that closes it.
    EXPECT_EQ(sockets.State(slot), platform::SocketState::Connected) << n;
    const Answer a = Send(slot, Logon("Alice", "guess" + std::to_string(n)));
    EXPECT_EQ(a.reply, 0);
    EXPECT_EQ(a.texts, std::vector<std::string>{"Sorry, bad password."});
  }
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Closed);
  EXPECT_TRUE(Logged("NOTE: connection 1 closed after 5 failed logons, last User=Alice on IP: 10.0.0.2"));
  // No guessed password is written to the log.
  EXPECT_EQ(Log().find("guess"), std::string::npos);
}

// A name without an account counts like a bad password (logon_abuse_test.cpp);
// refusals that say nothing of a guess do not.
TEST_F(LogonHandlersTest, OtherRefusalsDoNotCountAsBadPasswords) {
  Settings.ADMINONLY = -1;
  const int slot = ConnectAwaitingLogon();
  // Eight tries is more than kMaxBadPasswords. Administrator-only refusals leave the counter at
  // zero and the socket open.
  for (int n = 0; n < 8; ++n) EXPECT_EQ(Send(slot, Logon("Ghost", "pw")).reply, 0);
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Connected);
  EXPECT_EQ(ClientAt(slot).BadPasswords, 0);
}

TEST_F(LogonHandlersTest, LogoutWritesTheAccountAndReturnsToStateThree) {
  const int slot = LoggedOn("Alice", "pw", "10.0.0.4");
  ClientRecord& c = ClientAt(slot);
  // Each flag is set so the test can see whether the logout resets it.
  c.LogonMinutes = 42;
  c.Mod = -1;
  c.Perks = -1;
  c.IpOk = -1;
  c.Secret = -1;
  c.GlobalMuzzle = -1;
  c.MacBanned = -1;
  clsPktLogout logout;
  const Answer a = Send(slot, logout);
  EXPECT_EQ(a.reply, -1);
  EXPECT_TRUE(a.texts.empty());
  // The name is logged as stored, padded to the field's width.
  EXPECT_TRUE(Logged("Client Alice                (1) logged out"));
  EXPECT_EQ(c.ClientState, ClientAwaitingLogon);
  EXPECT_EQ(c.ClientName.Trimmed(), "");
  EXPECT_EQ(c.PlayerIndex, -1);
  EXPECT_EQ(c.Mod + c.Perks + c.IpOk + c.Secret + c.GlobalMuzzle, 0);
  EXPECT_EQ(c.MacBanned, -1) << "the machine stays banned on this connection";
  const ClientRecord stored = Stored(1);
  EXPECT_EQ(stored.LogonMinutes, 42);
  // Writing the account back also stores the password hash.
  EXPECT_EQ(Password_Check(stored, "pw"), PasswordCheck::Match) << "the hash went back with the record";

  c.MacBanned = 0;
  // MacBanned is cleared first so the logon can succeed. The name and password are sent in other
  // cases than when they were made.
  EXPECT_EQ(Send(slot, Logon("alice", "PW")).reply, 255);
  c.ClientState = ClientEnteringWorld;
  Send(slot, logout);
  EXPECT_EQ(c.ClientState, ClientEnteringWorld) << "a logout outside state 4 is ignored";
  // The name comes back in the case of the stored record, not as typed.
  EXPECT_EQ(c.ClientName.Trimmed(), "Alice") << "the stored name, as created";
}

TEST_F(LogonHandlersTest, ARecentClientBlockEmptiesTheRecordAndClosesTheConnection) {
  LoggedOn("Alice", "pw", "10.0.0.6");
  // A new connection from a logged-on account's address is blocked as a recent client.
  const int slot = ConnectAwaitingLogon("10.0.0.6");
  const Answer a = Send(slot, Logon("Bob", "pw", true));
  EXPECT_EQ(a.reply, 0);
  EXPECT_TRUE(a.texts.empty());
  EXPECT_TRUE(Logged("WARNING_Recent_Client_Blocked : Bob"));
  EXPECT_TRUE(Logged("Client 2 denied login! User=Bob on IP: 10.0.0.6"));
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Closed);
  EXPECT_EQ(ClientAt(slot).ClientState, ClientFree);
  EXPECT_EQ(ClientAt(slot).PlayerIndex, -1);
  EXPECT_EQ(StoredCount(), 2) << "the new account stays stored";
  // LastLogon equal to Created shows that the blocked connection wrote nothing back.
  EXPECT_EQ(Stored(2).LastLogon, Stored(2).Created) << "the blocked connection wrote nothing back";
}

}  // namespace
