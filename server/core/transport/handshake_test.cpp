/*
 * Drives the handshake through the transport fixture: a test connects a slot, feeds bytes with
 * Arrive or ArriveFramed, then checks what the server sent (Take), the client record (ClientAt)
 * and the log. The cases follow the state order: awaiting the version, then awaiting the machine
 * report, then awaiting the logon. ConnectSeeded and ConnectAwaitingLogon start a case part way
 * along that order.
 */
#include "core/transport/handshake.h"

#include <gtest/gtest.h>

#include "core/connections/client_record.h"
#include "core/transport/check_byte_algorithms.h"
#include "protocol/messages/handshake_messages.h"
#include "testkit/scripted_random.h"
#include "testkit/transport_fixture.h"

namespace {

class HandshakeTest : public TransportTest {};

TEST_F(HandshakeTest, GoodVersionGets255ThenTheSeedWithAChecksumMadeWithCheckByteZero) {
  const int slot = sockets.Connect();
  Arrive(slot, pktVersion().GetData());
  const auto out = sockets.Take(slot);
  // 16384 = floor(0.5 * 32768)
  const std::vector<std::uint8_t> seed = {73, 0x00, 0x40};
  // Five bytes in all: the 255 marker, three seed bytes and a checksum. No check byte is appended,
  // which is why the checksum is made with check byte zero.
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0], 255);
  // The seed 16384 is 0x4000, sent low byte first as 0x00 then 0x40, after the leading 73.
  EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + 1, out.begin() + 4), seed);
  EXPECT_EQ(out[4], Calc_CheckSum(seed, 0));
  const ClientRecord& c = ClientAt(slot);
  EXPECT_EQ(c.ClientState, ClientAwaitingInfo2);
  EXPECT_EQ(c.CheckByteSeed, 16384);
  // Both counters start at zero. Each framed message the client sends afterwards advances
  // RecvCheckCount by one, as the machine-report test shows.
  EXPECT_EQ(c.SendCheckCount, 0);
  EXPECT_EQ(c.RecvCheckCount, 0);
}

TEST_F(HandshakeTest, SeedStaysWithinItsBound) {
  // A scripted draw just under 1 must land exactly on the bound, not one past it.
  ScriptedRandom highest{0.9999999};
  const int slot = ConnectSeeded();
  EXPECT_EQ(ClientAt(slot).CheckByteSeed, kCheckByteSeedBound);
}

TEST_F(HandshakeTest, VersionDifferingInAnyOneByteIsRefusedWithoutALogLine) {
  // (A different first byte is no version message at all: the state gate closes that one.)
  for (std::size_t at : {1u, 20u, 21u, 24u, 41u}) {
    auto image = pktVersion().GetData();
    image[at] ^= 1;
    const int slot = sockets.Connect();
    ASSERT_NE(slot, 0);
    const std::string before = Log();
    Arrive(slot, image);
    EXPECT_EQ(sockets.Take(slot), std::vector<std::uint8_t>{0}) << "byte " << at;
    EXPECT_EQ(sockets.State(slot), platform::SocketState::Closed);
    EXPECT_EQ(ClientAt(slot).ClientState, ClientAwaitingVersion);
    EXPECT_EQ(Log(), before);
  }
}

TEST_F(HandshakeTest, SecondVersionOnAnEstablishedConnectionIsReadAndChangesNothing) {
  const int slot = ConnectAwaitingLogon();
  ClientAt(slot).ClientState = ClientLoggedOn;
  const std::int16_t seed = ClientAt(slot).CheckByteSeed;
  Arrive(slot, pktVersion().GetData());
  // The repeated version is consumed, since no bytes stay waiting, yet nothing is answered and the
  // seed is not drawn again.
  EXPECT_TRUE(sockets.Take(slot).empty());
  EXPECT_EQ(ClientAt(slot).ClientState, ClientLoggedOn);
  EXPECT_EQ(ClientAt(slot).CheckByteSeed, seed);
  EXPECT_EQ(sockets.BytesWaiting(slot), 0);
}

TEST_F(HandshakeTest, MachineReportStoresBothStringsAndAwaitsTheLogon) {
  const int slot = ConnectSeeded();
  clsPktInfo2 info;
  info.Data1("00-0C-29-AB-CD-EF");
  info.Data2("GenuineIntel 6");
  ArriveFramed(slot, info);
  const ClientRecord& c = ClientAt(slot);
  EXPECT_EQ(c.ClientState, ClientAwaitingLogon);
  // The MAC keeps its fixed raw width: 17 characters of text plus 13 blanks make 30.
  EXPECT_EQ(c.MacAddress.Raw(), "00-0C-29-AB-CD-EF" + std::string(13, ' '));
  // Decoding drops every blank, inside the text too.
  EXPECT_EQ(c.CpuId.Trimmed(), "GenuineIntel6");
  EXPECT_EQ(c.MacBanned, 0);
  EXPECT_EQ(c.RecvCheckCount, 1);
}

TEST_F(HandshakeTest, MachineReportOutsideItsStateHasItsTrailerTestedAndIsIgnored) {
  const int slot = ConnectAwaitingLogon();
  ClientAt(slot).ClientState = ClientLoggedOn;
  clsPktInfo2 info;
  info.Data1("OTHER");
  ArriveFramed(slot, info);
  // The setup already counted one framed message, so checking this ignored report's trailer makes
  // the count 2. The stored MAC stays the fixture's.
  EXPECT_EQ(ClientAt(slot).RecvCheckCount, 2);
  EXPECT_EQ(ClientAt(slot).MacAddress.Trimmed(), "MAC");
  EXPECT_EQ(ClientAt(slot).ClientState, ClientLoggedOn);
}

TEST_F(HandshakeTest, WrongCheckByteAndWrongChecksumEachEndTheConnection) {
  struct Case {
    int byte;  // 0: the check byte, 1: the checksum
    std::string line;
  };
  for (const Case& k : {Case{0, "WARNING: RandomByte Check Failed : "}, Case{1, "WARNING: Checksum Failed : Booted  : pkt 90"}}) {
    const int slot = ConnectSeeded();
    clsPktInfo2 info;
    auto frame = Frame(slot, info);
    // good is the check byte as sent. XOR with 0x10 on it, or on the checksum after it, spoils
    // exactly one trailer byte.
    const std::uint8_t good = frame[frame.size() - 2];
    frame[frame.size() - 2 + static_cast<std::size_t>(k.byte)] ^= 0x10;
    Arrive(slot, frame);
    EXPECT_TRUE(Logged(k.line)) << Log();
    if (k.byte == 0) {
      // The line gives the received value, then the expected one. For good = 55, 55 ^ 16 = 39, so
      // it reads 39/55.
      EXPECT_TRUE(Logged(k.line + std::to_string(good ^ 0x10) + "/" + std::to_string(good) + " : Booted "));
    }
    EXPECT_EQ(sockets.State(slot), platform::SocketState::Closed);
    // A failed trailer frees the record, whereas a refused version leaves the state at awaiting
    // the version.
    EXPECT_EQ(ClientAt(slot).ClientState, ClientFree);
  }
}

}  // namespace
