/*
 * Tests the send path through the TransportTest fixture, whose in-memory sockets record the bytes
 * queued per slot and whose client framing follows the check bytes a client expects. Each test
 * connects one seeded slot and sends. It then checks the raw bytes (Take, Sent), the texts the
 * client would decode (Received), the slot's SendCheckCount and the log. Table tests call TearDown
 * and SetUp before each case, so every case starts on a fresh slot whose check bytes begin at the
 * start of their row.
 */
#include "core/transport/send.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/connections/client_record.h"
#include "core/transport/check_byte_algorithms.h"
#include "protocol/messages/handshake_messages.h"
#include "testkit/transport_fixture.h"

namespace {

class SendTest : public TransportTest {
 protected:
  // Turns a fixture slot number into the int16 index the send functions take.
  static std::int16_t I(int slot) { return static_cast<std::int16_t>(slot); }
  // A five-byte message: when trailer bytes are added, the first of them lands at out[5].
  const std::vector<std::uint8_t> data = {29, 7, 70, 255, 0};
};

// Indexes 0, -1 and NoConnection, and a closed socket, all return 0 without queuing a byte, moving
// the counter or logging an error.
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
  // Any nonzero flag adds its byte. -1,-1 gives 5+2=7 bytes and moves the counter to 1. 0,-1 gives
  // 6 (checksum only) and the counter stays 0. 0,0 gives the bare 5. -1,0 gives 6 (check byte
  // only) and the counter is 1. So only a sent check byte moves the counter.
  for (const Case& k : {Case{-1, -1, 7, 1}, Case{0, -1, 6, 0}, Case{0, 0, 5, 0}, Case{-1, 0, 6, 1}}) {
    TearDown();
    SetUp();
    const int slot = ConnectSeeded();
    ClientFraming& client = clients[static_cast<std::size_t>(slot)];
    EXPECT_EQ(Send_Data(I(slot), data, k.checkByte, k.checksum), -1);
    const auto out = sockets.Take(slot);
    ASSERT_EQ(out.size(), k.length);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + 5), data);
    // The client's row is advanced only when a check byte was sent; without one, the checksum is
    // computed with check byte 0.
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

// With both flags off, a one-byte message goes out as that single byte.
TEST_F(SendTest, OneByteReplyGoesOutBare) {
  const int slot = ConnectSeeded();
  const std::uint8_t reply[] = {255};
  EXPECT_EQ(Send_Data(I(slot), reply, 0, 0), -1);
  EXPECT_EQ(sockets.Take(slot), std::vector<std::uint8_t>{255});
}

// A refused send queues nothing, returns 0, closes the connection and logs that the output buffer
// is full.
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
  // The six header bytes include the body length 5 and channel 9. The header and the body each
  // carry a check byte, so the counter reaches 2.
  EXPECT_EQ(out[0].bytes, (std::vector<std::uint8_t>{41, 255, 0, 0, 5, 9}));
  EXPECT_EQ(out[0].text, "Hello");
  EXPECT_EQ(ClientAt(slot).SendCheckCount, 2);
}

TEST_F(SendTest, TextLengthsAtTheEdges) {
  struct Case {
    std::size_t length;
    std::size_t bytesSent;  // each text: header 6 + 2, body n + 2
    std::vector<std::size_t> pieces;
  };
  // Even an empty text sends a header (6+2) and an empty body (0+2): 8 bytes. 256 bytes become a
  // 255-byte piece and a 1-byte piece: 8+257 plus 8+3.
  for (const Case& k : {Case{0, 8, {0}}, Case{255, 8 + 257, {255}}, Case{256, 8 + 257 + 8 + 3, {255, 1}}}) {
    TearDown();
    SetUp();
    const int slot = ConnectSeeded();
    Send_Text(I(slot), std::string(k.length, 'x'), 0);
    EXPECT_EQ(sockets.Sent(slot).size(), k.bytesSent) << k.length;
    std::vector<std::size_t> pieces;
    for (const auto& text : Received(slot)) pieces.push_back(text.text.size());
    EXPECT_EQ(pieces, k.pieces) << k.length;
    EXPECT_FALSE(Logged("Error")) << k.length;
  }
}

// A long text is cut at the last blank that lets a piece fit, the blank left
// out, unless that leaves the piece less than half full; a later piece never
// begins with a client command's mark.
TEST_F(SendTest, TextPiecesEndAtABlankAndNeverStartACommand) {
  // In the half-full cases, a blank at 127 would leave a 127-byte piece, under 128, so the cut
  // falls at 255 instead. A blank at 128 leaves exactly 128, so the cut falls at the blank.
  const std::string x255(255, 'x'), x254(254, 'x'), mark = "@@\\\\//";
  std::string words;  // 30 words of 9 letters, each with a blank after it: 300 bytes
  for (int n = 0; n < 30; ++n) words += "abcdefghi ";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"empty", "", {""}},
      {"one piece", x255, {x255}},
      {"no blank", x255 + "yz", {x255, "yz"}},
      {"blank just past a full piece", x255 + " tail", {x255, "tail"}},
      {"blank at the start only", " " + x255, {" " + x254, "x"}},
      {"a short opening before a long word", "SERVER says :" + std::string(300, 'w'),
       {"SERVER says :" + std::string(242, 'w'), std::string(58, 'w')}},
      {"a blank that leaves the piece half full", std::string(127, 'h') + " " + x255,
       {std::string(127, 'h') + " " + std::string(127, 'x'), std::string(128, 'x')}},
      {"a blank that leaves it just over half", std::string(128, 'h') + " " + x255,
       {std::string(128, 'h'), x255}},
      {"words", words, {words.substr(0, 249), words.substr(250)}},
      {"a mark after the blank", x254 + " " + mark + "MAIL a", {x254, " " + mark + "MAIL a"}},
      {"a mark after a full piece", x255 + mark + "M", {x254, "x" + mark + "M"}},
  };
  // In the words case, blanks sit at 9, 19, ... 249, so the piece ends at 249 and the next starts
  // at 250, past the dropped blank. In the last case, a cut at 255 would start the next piece with
  // the mark, so it is cut one byte earlier.
  for (const Case& c : cases) {
    std::vector<std::string> pieces;
    for (const std::string_view piece : Text_Pieces(c.text)) pieces.emplace_back(piece);
    EXPECT_EQ(pieces, c.pieces) << c.what;
  }
}

// Half a command would do something else on the client: a long one is not
// sent at all, and the log names it without the rest of its text.
TEST_F(SendTest, AClientCommandIsSentWholeOrNotAtAll) {
  const int slot = ConnectSeeded();
  const std::string mail = "@@\\\\//MAIL someone@example.org, Password:";
  // Padded to exactly 255 bytes, the command goes out whole as one text.
  Send_V_Text(I(slot), mail + std::string(255 - mail.size(), 'p'), 0, 0);
  const auto whole = Received(slot);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].text.size(), 255u);
  // At 256 bytes the command is not sent; the next command is 18 + 300 = 318 bytes, so it is not
  // sent either.
  Send_V_Text(I(slot), mail + std::string(256 - mail.size(), 'p'), 0, 0);
  Send_V_Text(I(slot), "\\\\@@//CHANNELOPEN " + std::string(300, 'n'), 0, 3);
  EXPECT_TRUE(Received(slot).empty());
  EXPECT_TRUE(Logged("Send_V_text : the client command @@\\\\//MAIL of 256 bytes is longer than one text message "
                     "carries (255) and is not sent"));
  EXPECT_TRUE(Logged("Send_V_text : the client command \\\\@@//CHANNELOPEN of 318 bytes"));
  // The log names only the mark and keyword, never the text after them.
  EXPECT_FALSE(Logged("Password:"));
  EXPECT_FALSE(Logged("Error"));
}

// Texts for NoConnection are dropped without writing any log line.
TEST_F(SendTest, TextToNoConnectionIsDropped) {
  Send_Text(NoConnection, "x", 0);
  Send_V_Text(NoConnection, "x", 0, 1);
  EXPECT_EQ(Log(), "");
}

}  // namespace
