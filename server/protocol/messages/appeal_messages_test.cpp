#include "protocol/messages/appeal_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ClsPktAppeal, TextsAreCutToTheirWidths) {
  clsPktAppeal appeal;
  appeal.Topic(std::string(35, 't'));
  appeal.Text(std::string(500, 'x'));
  const Bytes sent = appeal.GetData();
  EXPECT_EQ(std::string(sent.begin() + 1, sent.begin() + 31), std::string(30, 't'));
  EXPECT_EQ(std::string(sent.begin() + 61, sent.end()), std::string(500, 'x'));
  EXPECT_EQ(appeal.Text(), std::string(500, 'x'));
  EXPECT_EQ(appeal.Topic(), std::string(30, 't'));
}

// The answer to a filed appeal is the received message with three fields
// rewritten; everything else, the free bytes included, goes back as it came.
TEST(ClsPktAppeal, TheAnswerKeepsTheReceivedBytes) {
  Bytes received(561, 0);
  received[0] = 56;
  received[31] = 2;   // Priority
  received[59] = 0xAB;
  received[60] = 0xCD;
  received[61] = 'h';
  clsPktAppeal appeal;
  appeal.SetData(received);
  EXPECT_EQ(appeal.aIndex(), 0);

  appeal.aIndex(14);
  appeal.Owner("Bob");
  appeal.Admin(1);
  Bytes expected = received;
  expected[36] = 14;
  expected[38] = 'B';
  expected[39] = 'o';
  expected[40] = 'b';
  expected[58] = 1;
  EXPECT_EQ(appeal.GetData(), expected);
}

TEST(ClsPktAppealDel, NamesTheAppeal) {
  clsPktAppealDel del;
  del.SetData(Bytes{57, 3, 1});
  EXPECT_EQ(del.aIndex(), 259);
}

}  // namespace
