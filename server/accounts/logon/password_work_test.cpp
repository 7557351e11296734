// The password work of a logon runs off the loop: the connection waits for its
// answer, and the answer is applied through the whole gate on the loop, only
// for the connection that asked.
#include "accounts/logon/password_work.h"

#include <gtest/gtest.h>

#include "accounts/accounts_test_fixture.h"
#include "accounts/store/password_hash.h"
#include "core/transport/receive.h"

namespace {

// Each test hands work over through a framed logon, then lets it finish with FinishPasswordWork
// before checking.
class PasswordWorkTest : public AccountsTest {};

TEST_F(PasswordWorkTest, TheConnectionReadsNothingFurtherUntilItsAnswerIsApplied) {
  Account("Alice", "pw");
  const int slot = ConnectAwaitingLogon("10.0.0.3");
  pktLogon logon = Logon("Alice", "pw");
  // Starting the verify holds the connection's input, so the logout framed next stays unread.
  ArriveFramed(slot, logon);
  // A logout right behind the logon: read before the answer it would find
  // state 3 and close the connection.
  clsPktLogout logout;
  ArriveFramed(slot, logout);
  EXPECT_TRUE(Password_Work_Pending(static_cast<std::int16_t>(slot)));
  EXPECT_TRUE(Input_Held(static_cast<std::int16_t>(slot)));
  EXPECT_TRUE(Received(slot).empty());
  EXPECT_EQ(ClientAt(slot).ClientState, ClientAwaitingLogon);

  // Applying the answer runs the gate and then releases the input, because no fresh work was
  // started; only then is the logout read.
  FinishPasswordWork();
  const auto out = Received(slot);
  ASSERT_FALSE(out.empty());
  EXPECT_TRUE(out[0].reply);
  EXPECT_EQ(out[0].id, 255);
  EXPECT_TRUE(Logged("Client 1 logged in as 'Alice' on IP: 10.0.0.3"));
  EXPECT_TRUE(Logged("logged out")) << "the logout was read after the answer";
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Connected);
  EXPECT_EQ(ClientAt(slot).ClientState, ClientAwaitingLogon);
  EXPECT_FALSE(Input_Held(static_cast<std::int16_t>(slot)));
}

TEST_F(PasswordWorkTest, AnAnswerForAClosedConnectionIsDroppedEvenWhenTheSlotIsTakenAgain) {
  Account("Alice", "pw");
  const int slot = ConnectAwaitingLogon("10.0.0.3");
  pktLogon logon = Logon("Alice", "pw");
  ArriveFramed(slot, logon);
  sockets.PeerCloses(slot);
  const int again = ConnectAwaitingLogon("10.0.0.4");
  ASSERT_EQ(again, slot) << "the new connection takes the same slot";

  // The work keeps the first connection's serial; the client now in the slot has another, so Apply
  // drops the answer without resuming the gate.
  FinishPasswordWork();
  EXPECT_TRUE(Received(again).empty());
  EXPECT_EQ(ClientAt(again).ClientState, ClientAwaitingLogon);
  EXPECT_EQ(ClientAt(again).ClientName.Trimmed(), "");
  EXPECT_FALSE(Logged("logged in as"));
  // Pending compares serials too, so the old work never shows as the new connection's.
  EXPECT_FALSE(Password_Work_Pending(static_cast<std::int16_t>(again)));
  // The new connection is served as usual.
  EXPECT_EQ(Send(again, Logon("Alice", "pw")).reply, 255);
}

TEST_F(PasswordWorkTest, TwoLogonsToOneAccountAtOnceMeetTheGateInTurn) {
  Account("Alice", "pw");
  const int a = ConnectAwaitingLogon("10.0.0.3");
  const int b = ConnectAwaitingLogon("10.0.0.4");
  pktLogon logon = Logon("Alice", "pw");
  ArriveFramed(a, logon);
  // Both verifies for one account are away at once; each answer reruns the gate on its own when
  // applied.
  ArriveFramed(b, logon);
  FinishPasswordWork();
  int accepted = 0, refusedOnce = 0;
  for (int slot : {a, b}) {
    bool once = false;
    int reply = -1;
    for (const Out& o : Received(slot)) {
      if (o.reply) reply = o.id;
      if (o.text == "Sorry, you may only be logged in once.") once = true;
    }
    if (reply == 255) ++accepted;
    if (reply == 0 && once) ++refusedOnce;
  }
  // The first answer applied is let in; the other meets the one-logon rule and gets reply 0.
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(refusedOnce, 1);
}

TEST_F(PasswordWorkTest, AnAccountChangedWhileTheWorkWasAwayIsCheckedAgain) {
  Account("Alice", "old");
  const int slot = ConnectAwaitingLogon("10.0.0.3");
  pktLogon logon = Logon("Alice", "old");
  ArriveFramed(slot, logon);
  // The record is changed after the verify was handed over, so the answer carries the old stored
  // record.
  ClientRecord stored = Stored(1);
  ASSERT_TRUE(Password_Set(stored, "new"));
  ClientDat().Write(1, stored);

  // Password_Answer_Fits compares stored records with Password_Same, so the answer no longer fits
  // and the old password is refused against the changed record.
  FinishPasswordWork();
  const Answer a = Send(slot, Logon("Alice", "new"));
  EXPECT_EQ(a.reply, 255);
  EXPECT_TRUE(Logged("denied login! User=Alice")) << "the old password no longer held";
}

// Hash work fills the answer's hashed block with Password_Set; the account is written only once
// that answer is applied.
TEST_F(PasswordWorkTest, ANewAccountIsHashedOffTheLoopAndMadeOnceTheAnswerIsBack) {
  const int slot = ConnectAwaitingLogon("10.0.0.3");
  pktLogon logon = Logon("Alice", "pw", true);
  ArriveFramed(slot, logon);
  EXPECT_EQ(StoredCount(), 0) << "nothing is written before the hash is back";
  FinishPasswordWork();
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_TRUE(Password_Is_Hashed(Stored(1)));
  EXPECT_EQ(ClientAt(slot).ClientState, ClientLoggedOn);
}

}  // namespace
