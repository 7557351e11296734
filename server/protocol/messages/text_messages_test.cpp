/*
 * Checks the text messages. pktText writes at most 99 characters but reads up to 100, and it
 * leaves its last byte and byte 4 as they were received. Both text types turn a colour code into
 * three colour bytes and read those back as one colour value. The header's one-byte TextSize
 * refuses 256.
 */
#include "protocol/messages/text_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/raised_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PktText, WritesNinetyNineCharactersAndLeavesTheLastByte) {
  // Starting from a received buffer of 'Z' shows which bytes the server's writes leave alone.
  Bytes received(105, 'Z');
  received[0] = 3;
  pktText text;
  text.SetData(received);

  text.Text(std::string(120, 'a'));
  Bytes sent = text.GetData();
  EXPECT_EQ(Bytes(sent.begin() + 5, sent.begin() + 104), Bytes(99, 'a'));
  EXPECT_EQ(sent[104], 'Z') << "never written by the server";
  EXPECT_EQ(sent[4], 'Z') << "belongs to no field";

  text.Text("");
  sent = text.GetData();
  // An empty text zero-fills all 99 writable bytes.
  EXPECT_EQ(Bytes(sent.begin() + 5, sent.begin() + 104), Bytes(99, 0));
}

TEST(PktText, ReadsUpToOneHundredCharacters) {
  Bytes received(105, 'x');
  received[0] = 3;
  pktText text;
  text.SetData(received);
  // With no zero byte present, all 100 bytes are read.
  EXPECT_EQ(text.Text(), std::string(100, 'x'));

  received[5] = 0;
  text.SetData(received);
  EXPECT_EQ(text.Text(), "");

  received[5] = 'x';
  received[9] = 0;
  text.SetData(received);
  EXPECT_EQ(text.Text(), "xxxx");
}

TEST(TextHeaders, ColourCodesBecomeColourValues) {
  struct Case {
    std::int64_t code;
    Bytes wire;
    std::int32_t value;
  } cases[] = {{3, {255, 0, 0}, 255}, {25, {0, 0, 0}, 0}, {0, {200, 200, 200}, 13158600}};
  for (const auto& c : cases) {
    pktText line;
    line.Color(c.code);
    clsPktText header;
    header.Color(c.code);
    const Bytes line_sent = line.GetData();
    const Bytes header_sent = header.GetData();
    EXPECT_EQ(Bytes(line_sent.begin() + 1, line_sent.begin() + 4), c.wire) << c.code;
    EXPECT_EQ(Bytes(header_sent.begin() + 1, header_sent.begin() + 4), c.wire) << c.code;
    EXPECT_EQ(line.Color(), c.value);
    EXPECT_EQ(header.Color(), c.value);
  }
}

TEST(ClsPktText, AnnouncesTheBodyLengthAndChannel) {
  clsPktText header;
  header.Color(9);
  header.TextSize(255);
  header.Channel(2);
  EXPECT_EQ(header.GetData(), (Bytes{41, 255, 255, 255, 255, 2}));

  // The failed write leaves the earlier TextSize of 255 in place.
  EXPECT_EQ(RaisedBy([&] { header.TextSize(256); }), ErrorKind::Overflow);
  EXPECT_EQ(header.TextSize(), 255);

  header.SetData(Bytes{41, 0, 0, 0, 0, 7});
  EXPECT_EQ(header.TextSize(), 0) << "an empty body";
  EXPECT_EQ(header.Channel(), 7);
}

}  // namespace
