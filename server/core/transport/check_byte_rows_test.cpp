/*
 * Runs the per-connection check-byte rows through a transport fixture. It checks the order in
 * which positions are handed out, the answer to an unknown direction, a burst of more than 1001
 * messages each way that must wrap the counters while keeping the connection, and a bad index.
 */
#include "core/transport/check_byte_rows.h"

#include <gtest/gtest.h>

#include "core/connections/client_record.h"
#include "core/transport/check_byte_algorithms.h"
#include "core/transport/send.h"
#include "protocol/messages/handshake_messages.h"
#include "testkit/transport_fixture.h"

namespace {

class CheckByteRowsTest : public TransportTest {};

TEST_F(CheckByteRowsTest, PositionsRunOneToThousandThenZeroInBothDirections) {
  const int slot = ConnectSeeded();
  CheckByteRow receive{};
  CheckByteRow send{};
  // The same seed rebuilds the rows the server holds, so they serve as the expected values.
  Build_Check_Byte_Rows(static_cast<std::uint16_t>(ClientAt(slot).CheckByteSeed), receive, send);
  const auto index = static_cast<std::int16_t>(slot);
  // Call n reads position n mod 1001: 1..1000, then 0 at n = 1001 and 1 at n = 1002, which leaves
  // both counters at 1.
  for (int n = 1; n <= 1002; ++n) {
    const std::size_t position = static_cast<std::size_t>(n % 1001);
    ASSERT_EQ(modMisc_Get_RandomByte(index, kReceiveDirection), receive[position]) << n;
    ASSERT_EQ(modMisc_Get_RandomByte(index, kSendDirection), send[position]) << n;
  }
  EXPECT_EQ(ClientAt(slot).RecvCheckCount, 1);
  EXPECT_EQ(ClientAt(slot).SendCheckCount, 1);
}

TEST_F(CheckByteRowsTest, AnyOtherDirectionGivesZeroAndMovesNothing) {
  const int slot = ConnectSeeded();
  for (std::int16_t direction : {0, 3, -1}) {
    EXPECT_EQ(modMisc_Get_RandomByte(static_cast<std::int16_t>(slot), direction), 0);
  }
  EXPECT_EQ(ClientAt(slot).RecvCheckCount, 0);
  EXPECT_EQ(ClientAt(slot).SendCheckCount, 0);
}

TEST_F(CheckByteRowsTest, ThousandAndTwoMessagesEachWayKeepTheConnection) {
  const int slot = ConnectAwaitingLogon();
  // Logged on: each further logon is taken off the wire, checked and ignored,
  // so only the check bytes move.
  ClientAt(slot).ClientState = ClientLoggedOn;
  pktLogon logon;
  logon.UserName("CYCLE");
  std::vector<std::uint8_t> burst;
  for (int n = 0; n < 1001; ++n) {
    const auto frame = Frame(slot, logon);
    burst.insert(burst.end(), frame.begin(), frame.end());
  }
  Arrive(slot, burst);
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Connected);
  EXPECT_EQ(ClientAt(slot).RecvCheckCount, 1);  // machine report 1, logons 2..1000, 0, 1

  clsPktClientList list;
  // Each send takes the next byte of the send row, so 1002 sends from a counter of 0 run through
  // 1..1000, 0, 1.
  for (int n = 0; n < 1002; ++n) Send_Data(static_cast<std::int16_t>(slot), list.GetData(), -1, -1);
  EXPECT_EQ(Received(slot).size(), 1002u);  // every trailer matches the client's rows
  EXPECT_EQ(ClientAt(slot).SendCheckCount, 1);
}

TEST_F(CheckByteRowsTest, BadIndexIsLoggedAndGivesZero) {
  // Index 101 lies past the table, so Checked raises and the guard logs it and returns its default
  // of 0.
  EXPECT_EQ(modMisc_Get_RandomByte(101, kSendDirection), 0);
  EXPECT_TRUE(Logged("Error_modMisc_Get_RandomByte : Subscript out of range"));
}

}  // namespace
