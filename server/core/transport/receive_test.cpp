/*
 * Exercises the receive path through the transport fixture. Arriving bytes are cut into frames,
 * gated by the connection's state and dispatched by message ID. Two counts are kept:
 * TotalPacketCount per frame, and PacketCount per arrival event for the burst limit. The cases
 * cover split frames, many frames in one arrival, text headers with their bodies, unknown IDs,
 * failed trailers, the first burst check, the guard against nested dispatch and the limit on error
 * lines caused by requests.
 */
#include "core/transport/receive.h"

#include <gtest/gtest.h>

#include "base/error_guard.h"
#include "base/errors.h"
#include "core/connections/client_record.h"
#include "core/log/limited_log.h"
#include "core/server_state.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/map_messages.h"
#include "protocol/messages/text_messages.h"
#include "testkit/transport_fixture.h"

namespace {

class ReceiveTest : public TransportTest {
 protected:
  // Forces the logged-on state after ConnectAwaitingLogon, so IDs the early-state gate would
  // refuse can reach the dispatch lookup.
  int LoggedOn(const std::string& name = "BOB") {
    const int slot = ConnectAwaitingLogon();
    ClientAt(slot).ClientState = ClientLoggedOn;
    ClientAt(slot).ClientName.Assign(name);
    return slot;
  }
  static int LogCount(const std::string& line) {
    const std::string log = Log();
    int n = 0;
    // Each search resumes after the end of the last match, so overlapping occurrences count once.
    for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + line.size())) ++n;
    return n;
  }
  static std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
};

TEST_F(ReceiveTest, BytesOnTheListenerAreIgnored) {
  // Index 0 is the listener: the arrival returns before any count, even with bytes announced.
  Winsock1_DataArrival(0, 10);
  EXPECT_EQ(TotalPacketCount, 0);
  EXPECT_EQ(ClientAt(0).PacketCount, 0);
}

TEST_F(ReceiveTest, MessageSplitOverTwoArrivalsIsHandledOnceWhole) {
  const int slot = ConnectAwaitingLogon();
  pktLogon logon;
  const auto frame = Frame(slot, logon);
  const std::int32_t before = TotalPacketCount;
  // 100 bytes are not a whole logon frame, so they stay waiting. The check count still shows only
  // the one the setup made.
  Arrive(slot, std::span(frame).first(100));
  EXPECT_EQ(sockets.BytesWaiting(slot), 100);
  EXPECT_EQ(ClientAt(slot).RecvCheckCount, 1);
  Arrive(slot, std::span(frame).subspan(100));
  EXPECT_EQ(sockets.BytesWaiting(slot), 0);
  EXPECT_EQ(ClientAt(slot).RecvCheckCount, 2);
  EXPECT_EQ(TotalPacketCount, before + 1);
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Connected);
}

TEST_F(ReceiveTest, ThreeMessagesInOneArrivalCountThreeButOneBurstEvent) {
  const int slot = ConnectAwaitingLogon();
  pktLogon logon;
  const auto burst = Join({Frame(slot, logon), Frame(slot, logon), Frame(slot, logon)});
  const std::int32_t total = TotalPacketCount;
  const std::int32_t events = ClientAt(slot).PacketCount;
  Arrive(slot, burst);
  EXPECT_EQ(TotalPacketCount, total + 3);
  // Three frames arrive in a single event: TotalPacketCount rises by three, the burst count by
  // one, and RecvCheckCount goes from 1 to 4.
  EXPECT_EQ(ClientAt(slot).PacketCount, events + 1);
  EXPECT_EQ(ClientAt(slot).RecvCheckCount, 4);
}

// An arrival of many frames is handled over several turns of the connection
// (the socket array gives the rest of the input later turns); only the
// arrival counts for the burst limit, not the turns that go on with it.
TEST_F(ReceiveTest, ManyFramesInOneArrivalAreHandledInTurnsThatCountOnceForTheBurstLimit) {
  const int slot = LoggedOn();  // its stray logons are taken and ignored
  pktLogon logon;
  std::vector<std::uint8_t> burst;
  // 3 * 64 + 1 = 193 frames need four turns: three of 64 and a last one with a single frame.
  constexpr int kFrames = 3 * kFramesPerTurn + 1;
  for (int i = 0; i < kFrames; ++i) {
    const auto f = Frame(slot, logon);
    burst.insert(burst.end(), f.begin(), f.end());
  }
  const std::int32_t total = TotalPacketCount;
  const std::int32_t events = ClientAt(slot).PacketCount;
  Arrive(slot, burst);
  EXPECT_EQ(TotalPacketCount, total + kFrames);
  EXPECT_EQ(sockets.BytesWaiting(slot), 0);
  // The later turns announce no more bytes than were left waiting, so FreshBytes is false and they
  // skip the burst check.
  EXPECT_EQ(ClientAt(slot).PacketCount, events + 1);
  Arrive(slot, Frame(slot, logon));
  EXPECT_EQ(ClientAt(slot).PacketCount, events + 2) << "a later arrival counts again";
}

TEST_F(ReceiveTest, EachEarlyStateLetsOnlyItsOwnMessageThrough) {
  struct Case {
    std::int16_t state;
    std::uint8_t id;
    std::string line;
  };
  const Case cases[] = {
      {ClientAwaitingVersion, 4, "BOOTED : Expected Version packet  : 1 : 10.0.0.9"},
      {ClientAwaitingInfo2, 4, "BOOTED : Expected Info2 packet  : 1 : 10.0.0.9"},
      {ClientAwaitingLogon, 6, "BOOTED : Expected Logon packet : 1 : 10.0.0.9"},
  };
  for (const Case& c : cases) {
    const int slot = ConnectAwaitingLogon("10.0.0.9");
    // Each case must land on slot 1, because the expected line names index 1 and the address
    // passed to the connect.
    ASSERT_EQ(slot, 1);
    ClientAt(slot).ClientState = c.state;
    // Four bytes suffice, because the gate looks only at the peeked ID before any frame length
    // matters.
    const std::vector<std::uint8_t> bytes = {c.id, 0, 0, 0};
    Arrive(slot, bytes);
    EXPECT_TRUE(Logged(c.line)) << Log();
    EXPECT_TRUE(Logged("Connection '' (1) closed."));
    EXPECT_EQ(sockets.State(slot), platform::SocketState::Closed);
    EXPECT_EQ(ClientAt(slot).ClientState, ClientFree);
  }
}

TEST_F(ReceiveTest, IdOutsideTheTableEndsTheConnectionWithTheStoredName) {
  for (std::uint8_t id : {20, 0, 7, 77, 255}) {
    const int slot = LoggedOn("BOB");
    const std::vector<std::uint8_t> bytes = {id, 0, 0, 0};
    Arrive(slot, bytes);
    // The name is logged raw, so BOB appears with the 17 blanks that pad the stored name to 20.
    EXPECT_TRUE(Logged("RECV'D unknown packet: " + std::to_string(id) + " , client: BOB" + std::string(17, ' ')))
        << Log();
    EXPECT_EQ(sockets.State(slot), platform::SocketState::Closed);
  }
}

TEST_F(ReceiveTest, TextHeaderAnnouncingTenTakesTheNextTwelveBytesAsItsBody) {
  const int slot = LoggedOn();
  clsPktText header;
  header.TextSize(10);
  // A body that looks like the forbidden message 20 and more.
  const std::vector<std::uint8_t> body = {20, 0, 20, 0, 20, 0, 20, 0, 20, 0};
  const std::int32_t total = TotalPacketCount;
  Arrive(slot, Join({Frame(slot, header), Frame(slot, body)}));
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Connected);
  EXPECT_FALSE(Logged("RECV'D unknown packet"));
  // Header and body count as two frames. The body's leading 20 is never read as an ID, because
  // PendingText announced those bytes as text.
  EXPECT_EQ(TotalPacketCount, total + 2);
  EXPECT_EQ(PendingText(static_cast<std::int16_t>(slot)).TextSize(), 0);
  // One check from the setup, one for the header's trailer and one for the body's trailer make 3.
  EXPECT_EQ(ClientAt(slot).RecvCheckCount, 3);
}

TEST_F(ReceiveTest, TextBodyWaitsUntilItAndItsTrailerAreComplete) {
  const int slot = LoggedOn();
  clsPktText header;
  header.TextSize(5);
  const std::vector<std::uint8_t> body = {'h', 'e', 'l', 'l', 'o'};
  const auto framedHeader = Frame(slot, header);
  const auto framedBody = Frame(slot, body);
  // All but the last trailer byte arrives. The body needs 5 + 2 bytes, so 6 wait and the pending
  // size stays 5.
  Arrive(slot, Join({framedHeader, std::vector<std::uint8_t>(framedBody.begin(), framedBody.end() - 1)}));
  EXPECT_EQ(PendingText(static_cast<std::int16_t>(slot)).TextSize(), 5);
  EXPECT_EQ(sockets.BytesWaiting(slot), 6);
  Arrive(slot, std::span(framedBody).last(1));
  EXPECT_EQ(PendingText(static_cast<std::int16_t>(slot)).TextSize(), 0);
  EXPECT_EQ(sockets.BytesWaiting(slot), 0);
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Connected);
}

TEST_F(ReceiveTest, EmptyTextHeaderIsFollowedDirectlyByTheNextMessage) {
  const int slot = LoggedOn();
  clsPktText header;
  clsPktReqClientList request;
  // A header of size 0 leaves no body pending, so the next byte is read as the request's ID.
  Arrive(slot, Join({Frame(slot, header), Frame(slot, request)}));
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Connected);
  EXPECT_EQ(ClientAt(slot).RecvCheckCount, 3);
}

TEST_F(ReceiveTest, FailedCheckByteEndsTheEventBeforeTheNextMessage) {
  const int slot = ConnectAwaitingLogon();
  pktLogon logon;
  auto bad = Frame(slot, logon);
  // The damaged check byte closes the socket inside the first frame's handler. The loop then stops
  // at StillConnected, so the second logon is never counted.
  bad[bad.size() - 2] ^= 1;
  const std::int32_t total = TotalPacketCount;
  Arrive(slot, Join({bad, Frame(slot, logon)}));
  EXPECT_TRUE(Logged("WARNING: RandomByte Check Failed"));
  EXPECT_EQ(TotalPacketCount, total + 1);
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Closed);
}

TEST_F(ReceiveTest, FirstEventOfAConnectionRunsTheBurstCheckAtOnce) {
  const int slot = sockets.Connect();
  Arrive(slot, pktVersion().GetData());
  // The fresh record's NextPacketCheck is not ahead of the current time, so the check runs on this
  // first event. It resets PacketCount to 0 and opens a new 4-second window.
  EXPECT_EQ(ClientAt(slot).PacketCount, 0);
  EXPECT_FLOAT_EQ(ClientAt(slot).NextPacketCheck, static_cast<float>(GetTime() + kBurstWindowSeconds));
}

TEST_F(ReceiveTest, DispatchOfOneConnectionNeverNests) {
  const int slot = sockets.Connect();
  int sends = 0;
  SetSendTap([&](std::int16_t index, std::span<const std::uint8_t>, std::int16_t, std::int16_t) {
    ++sends;
    Winsock1_DataArrival(index, sockets.BytesWaiting(index));  // as a handler that ran the loop would
    return std::int16_t{-1};
  });
  const std::vector<std::uint8_t> partInfo2 = {90, 1, 2};
  // The version's reply goes through the tap, and the tap's nested arrival finds the slot already
  // marked as dispatching.
  Arrive(slot, Join({pktVersion().GetData(), partInfo2}));
  SetSendTap(nullptr);
  EXPECT_GT(sends, 0);
  EXPECT_EQ(ClientAt(slot).ClientState, ClientAwaitingInfo2);
  // The nested arrivals neither counted an event nor took a byte.
  EXPECT_EQ(ClientAt(slot).PacketCount, 0);
  EXPECT_EQ(sockets.BytesWaiting(slot), 3);
}

// Error lines that a request causes count like a stranger's lines, also on
// a logged-on connection: past 100 identical ones in a minute they are summed up.
TEST_F(ReceiveTest, ErrorLinesThatRequestsCauseAreLimited) {
  // The entry claims ID 2 with the version message's length, so each of the 150 copies is taken
  // whole and raises an error inside Guard.
  static const DispatchEntry failing{2, static_cast<std::int32_t>(pktVersion().GetData().size()), [](std::int16_t, InFrame&) {
    Guard("Recv_Test", [] { RaiseError(ErrorKind::SubscriptOutOfRange); });
  }};
  ReceiveHooks hooks;
  hooks.FindDispatch = [](std::uint8_t id) { return id == 2 ? &failing : nullptr; };
  SetReceiveHooks(hooks);
  const int slot = sockets.Connect();
  ClientAt(slot).ClientState = ClientLoggedOn;
  std::vector<std::uint8_t> requests;
  for (int n = 0; n < 150; ++n) {
    const auto one = pktVersion().GetData();
    requests.insert(requests.end(), one.begin(), one.end());
  }
  ClientAt(slot).ClientState = ClientAwaitingVersion;  // the gate lets this ID through
  Arrive(slot, requests);
  const std::string line = "Error_Recv_Test : Subscript out of range";
  // Of the 150 identical lines, only kLimitedLinesPerMinute reach the log within the minute.
  EXPECT_EQ(LogCount(line), kLimitedLinesPerMinute) << Log();
  clock.Advance(61);
  Limited_Log_Pass();
  // After 61 seconds the pass sums up the rest: 150 - 100 = 50.
  EXPECT_TRUE(Logged("NOTE: 50 more lines in that minute were not logged, like : " + line)) << Log();

  // Outside a request the same line is logged each time (the summary quotes it once).
  LogErrorLine(line);
  // The count rises by two: the summary quotes the line once and the direct call logs it once.
  EXPECT_EQ(LogCount(line), kLimitedLinesPerMinute + 2);
}

}  // namespace
