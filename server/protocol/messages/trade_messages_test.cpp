/*
 * Checks the trade message layouts byte by byte: names sent with their padding, a trader line read
 * back as a secure-trade step, requests decoded from received bytes, and a slot spin with no
 * winnings.
 */
#include "protocol/messages/trade_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/raised_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ClsPktTradeInfo, SendsBothNamesWithTheirSpaces) {
  clsPktTradeInfo info;
  // FStr takes text of exactly 20 bytes, so each name carries its own trailing spaces; the
  // 8-character name below raises InvalidArgument.
  const std::string trader = "Merchant" + std::string(12, ' ');
  const std::string player = "Bob" + std::string(17, ' ');
  info.Name1(trader);
  info.Name2(player);
  info.Gold2(1500);
  const Bytes sent = info.GetData();
  EXPECT_EQ(std::string(sent.begin() + 1, sent.begin() + 41), trader + player);
  // Gold2 fills bytes 41 to 49 with one digit per byte, so 1500 ends in 1, 5, 0, 0.
  EXPECT_EQ(Bytes(sent.begin() + 41, sent.end()), (Bytes{0, 0, 0, 0, 0, 1, 5, 0, 0}));
  EXPECT_EQ(RaisedBy([&] { info.Name1("Merchant"); }), ErrorKind::InvalidArgument);
}

TEST(TradeLines, ShareOneLayout) {
  clsPktTraderItem line;
  line.ItemType(10);
  line.ItemID(-2);
  line.Quality(100);
  line.CarryIndex(57);
  line.Value(25);
  line.SkillValue(3);
  line.Qty(4);
  const Bytes trader = line.GetData();
  // ItemID -2 goes out little-endian as 254, 255, and Value 25 lands in the last two of its nine
  // digit bytes.
  EXPECT_EQ(trader, (Bytes{49, 10, 254, 255, 0, 100, 0, 57, 0, 0, 0, 0, 0, 0, 0, 2, 5, 0, 3, 0,
                           0, 0, 0, 0, 0, 0, 0, 0, 4}));

  clsPktSecureTrade secure;
  Bytes received = trader;
  // The same bytes under ID 75, plus byte 29 for SpellValue.
  received[0] = 75;
  received.push_back(9);
  secure.SetData(received);
  EXPECT_EQ(secure.Action(), 10);
  EXPECT_EQ(secure.CarryIndex(), 57);
  EXPECT_EQ(secure.Value(), 25);
  EXPECT_EQ(secure.Qty(), 4);
  EXPECT_EQ(secure.SpellValue(), 9);
}

TEST(TradeRequests, ReadAsReceived) {
  clsPktTrade trade;
  trade.SetData(Bytes{51, 2, 57, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
  EXPECT_EQ(trade.TradeType(), 2);
  EXPECT_EQ(trade.Data1(), 57);
  EXPECT_EQ(trade.Qty(), 10);

  Bytes name{76, 'b', 'o', 'b'};
  name.resize(21, ' ');
  clsPktStartSecureTrade start;
  start.SetData(name);
  EXPECT_EQ(start.Name(), "bob" + std::string(17, ' '));
}

TEST(ClsPktGamble, ALosingSpinPaysNineZeroBytes) {
  clsPktGamble spin;
  spin.Slot1(4);
  spin.Slot2(0);
  spin.Slot3(2);
  spin.Winnings(0);
  EXPECT_EQ(spin.GetData(), (Bytes{59, 4, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
