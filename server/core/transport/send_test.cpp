#include "core/transport/send.h"

#include <gtest/gtest.h>

#include "core/connections/client_record.h"
#include "core/transport/check_byte_algorithms.h"
#include "protocol/messages/handshake_messages.h"
#include "testkit/transport_fixture.h"

namespace {

class SendTest : public TransportTest {
 protected:
  static std::int16_t I(int slot) { return static_cast<std::int16_t>(slot); }
  const std::vector<std::uint8_t> data = {29, 7, 70, 255, 0};
};

TEST_F(SendTest, NobodyAndClosedSocketsGetNothing) {
  const int slot = ConnectSeeded();
  for (std::int16_t index : {std::int16_t{0}, std::int16_t{-1}, NoConnection}) EXPECT_EQ(Send_Data(index, data, -1, -1), 0);
  sockets.Close(slot);
  EXPECT_EQ(Send_Data(I(slot), data, -1, -1), 0);
  EXPECT_TRUE(sockets.Sent(slot).empty());
  EXPECT_EQ(ClientAt(slot).SendCheckCount, 0);
  EXPECT_FALSE(Logged("Error"));
}

TEST_F(SendTest, FlagsChooseTheTrailerBytes) {
  struct Case {
    std::int16_t checkByte;
    std::int16_t checksum;
    std::size_t length;
    std::int16_t counterAfter;
  };
  for (const Case& k : {Case{-1, -1, 7, 1}, Case{0, -1, 6, 0}, Case{0, 0, 5, 0}, Case{-1, 0, 6, 1}}) {
    TearDown();
    SetUp();
    const int slot = ConnectSeeded();
    ClientFraming& client = clients[static_cast<std::size_t>(slot)];
    EXPECT_EQ(Send_Data(I(slot), data, k.checkByte, k.checksum), -1);
    const auto out = sockets.Take(slot);
    ASSERT_EQ(out.size(), k.length);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + 5), data);
    const std::uint8_t check = k.checkByte ? client.NextIncomingCheckByte() : 0;
    if (k.checkByte) {
      EXPECT_EQ(out[5], check);
    }
    if (k.checksum) {
      EXPECT_EQ(out.back(), Calc_CheckSum(data, check));
    }
    EXPECT_EQ(ClientAt(slot).SendCheckCount, k.counterAfter);
  }
}

TEST_F(SendTest, OneByteReplyGoesOutBare) {
  const int slot = ConnectSeeded();
  const std::uint8_t reply[] = {255};
  EXPECT_EQ(Send_Data(I(slot), reply, 0, 0), -1);
  EXPECT_EQ(sockets.Take(slot), std::vector<std::uint8_t>{255});
}

TEST_F(SendTest, OverflowingSendQueuesNothingAndTheConnectionGoes) {
  const int slot = ConnectSeeded();
  sockets.FailSends(slot);
  EXPECT_EQ(Send_Data(I(slot), data, -1, -1), 0);
  EXPECT_TRUE(sockets.Sent(slot).empty());
  EXPECT_NE(sockets.State(slot), platform::SocketState::Connected);
  EXPECT_TRUE(Logged("Error: Send_data : Output buffer full"));
}

TEST_F(SendTest, TextIsAHeaderAndABodyEachWithItsTrailer) {
  const int slot = ConnectSeeded();
  Send_V_Text(I(slot), "Hello", 3, 9);
  const auto out = Received(slot);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].bytes, (std::vector<std::uint8_t>{41, 255, 0, 0, 5, 9}));
  EXPECT_EQ(out[0].text, "Hello");
  EXPECT_EQ(ClientAt(slot).SendCheckCount, 2);
}

TEST_F(SendTest, TextLengthsAtTheEdges) {
  struct Case {
    std::size_t length;
    std::size_t bytesSent;  // header 6 + 2, body n + 2
    bool error;
  };
  for (const Case& k : {Case{0, 8, false}, Case{255, 8 + 257, false}, Case{256, 0, true}}) {
    TearDown();
    SetUp();
    const int slot = ConnectSeeded();
    Send_Text(I(slot), std::string(k.length, 'x'), 0);
    EXPECT_EQ(sockets.Sent(slot).size(), k.bytesSent) << k.length;
    EXPECT_EQ(Logged("Error: Send_V_text"), k.error) << k.length;
    if (k.bytesSent) {
      EXPECT_EQ(Received(slot).at(0).text.size(), k.length);
    }
  }
}

TEST_F(SendTest, TextToNoConnectionIsDropped) {
  Send_Text(NoConnection, "x", 0);
  Send_V_Text(NoConnection, "x", 0, 1);
  EXPECT_EQ(Log(), "");
}

}  // namespace
