// Trading with the demo world's Market Trader on the real server: a
// character looks at the trader, buys a loaf of bread and sells it back, and
// the trader's purse is in traderitem.dat after the stop.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/text.h"
#include "npcs/trader_stock_image.h"
#include "players/player_record.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/stats_messages.h"
#include "protocol/messages/trade_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/world_entry.h"

namespace {

// Runs a whole trade with the demo world's Market Trader on a live server. A character is made,
// then the server is stopped so he can be placed with gold beside a one-figure spawn point for the
// trader on levelled ground, and restarted with a spawn pass every second. A look opens the trade
// window, one bread is bought and sold back, and traderitem.dat is read after the final stop. The
// static helpers sort what the client received by message id: trade lines (49), texts (41) and the
// last gold a trade info (50) carried.
constexpr int kSide = 501;  // the demo world's MAPSIZE 500
constexpr int kHeroX = 100, kHeroY = 100;
constexpr std::int16_t kMarketTrader = 11;
constexpr std::int16_t kBread = 14;

class NpcTradeE2E : public ServerTest {
 protected:
  // The trader's slot from the first location message that shows it: among
  // what entering brought (it stood there first), else among what follows.
  static int Trader_Slot(const std::vector<ProtocolClient::Incoming>& seen) {
    // Takes the first location message that shows the trader. A monster location (72) is matched
    // by its monster id, a player location (17) by its name with trailing blanks trimmed. Returns
    // 0 when neither came, which the caller's check against 100 rejects.
    for (const auto& in : seen) {
      if (in.id == 72) {
        const auto m = in.As<clsPktMonsterLocation>();
        if (m.MonsterID() == kMarketTrader) return m.pIndex();
      }
      if (in.id == 17) {
        const auto p = in.As<clsPktPlayerLocation>();
        if (RTrimBlanks(p.Name()) == "Market Trader") return static_cast<int>(p.Index());
      }
    }
    return 0;
  }
  // The list is taken by copy and grown with each message received until the trader shows up or
  // the patience runs out. An empty receive only loops again.
  static int Trader_Slot(ProtocolClient& c, std::vector<ProtocolClient::Incoming> seen,
                         std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (Trader_Slot(seen) == 0 && std::chrono::steady_clock::now() < until) {
      if (auto in = c.Receive()) seen.push_back(*in);
    }
    return Trader_Slot(seen);
  }

  // Type 0 buys from the trader's carry index and type 1 sells from the buyer's pack slot, as the
  // test uses them. The answer's before holds everything that came ahead of its reply byte.
  static ProtocolClient::Answer Trade(ProtocolClient& c, int type, int carry, int qty) {
    clsPktTrade m;
    m.TradeType(type);
    m.Data1(carry);
    m.Qty(qty);
    c.Send(m);
    return c.ReceiveAnswer();
  }

  static std::vector<clsPktTraderItem> Lines(const std::vector<ProtocolClient::Incoming>& got) {
    std::vector<clsPktTraderItem> lines;
    for (const auto& in : got)
      if (in.id == 49) lines.push_back(in.As<clsPktTraderItem>());
    return lines;
  }
  static std::vector<std::string> Texts(const std::vector<ProtocolClient::Incoming>& got) {
    std::vector<std::string> texts;
    for (const auto& in : got)
      if (in.id == 41) texts.push_back(in.text);
    return texts;
  }
  // The last trade info wins, because one answer can carry more than one. -1 means none came.
  static std::int32_t Last_Gold(const std::vector<ProtocolClient::Incoming>& got) {
    std::int32_t gold = -1;
    for (const auto& in : got)
      if (in.id == 50) gold = in.As<clsPktTradeInfo>().Gold2();
    return gold;
  }
};

TEST_F(NpcTradeE2E, ACharacterBuysFromTheMarketTraderAndSellsBack) {
  StartServer();
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);

  PlayerRecord hero;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
  hero.Xpos = kHeroX;
  hero.Ypos = kHeroY;
  Give_Gold(hero, 100);
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  // Makes the ground level from kHeroX-2,kHeroY-2 to kHeroX+2,kHeroY+2, which takes in the
  // trader's spawn cell one step east.
  Level_Stored_Ground(server.Folder(), kSide, kHeroX, kHeroY, kHeroX - 2, kHeroY - 2, kHeroX + 2, kHeroY + 2);
  Store_Spawn_Point(server.Folder(), kMarketTrader, kHeroX + 1, kHeroY, 1, 1);
  const std::string ini = server.Folder().Read("world.ini");
  // A spawn pass every second, so the trader shows up soon after the restart instead of at the
  // demo world's usual pace.
  server.Folder().Write("world.ini", ini + "\nMONSTERSPAWNPROCESSSECONDS=1\n");
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  std::vector<ProtocolClient::Incoming> entering;
  ASSERT_TRUE(Enter_World(*c, "Hero", &entering));
  const int trader = Trader_Slot(*c, entering, kPatience);
  ASSERT_GE(trader, 100) << "the trader did not show up\n" << Output();

  // The look opens the window: the head, then the lines, then the look's answer.
  clsPktLook look;
  look.LookType(0);
  look.Index(trader);
  c->Send(look);
  std::vector<ProtocolClient::Incoming> window;
  const auto until = std::chrono::steady_clock::now() + kPatience;
  // Stops at the look's answer (52), so the head and every line are already in window. Empty
  // receives are skipped until the deadline.
  while (std::chrono::steady_clock::now() < until) {
    auto in = c->Receive();
    if (!in) continue;
    window.push_back(*in);
    if (in->id == 52) break;
  }
  const std::int32_t gold = Last_Gold(window);
  ASSERT_GE(gold, 100);
  bool breadOnSale = false;
  for (const auto& l : Lines(window))
    breadOnSale |= l.ItemType() == 0 && l.CarryIndex() == 1 && l.ItemID() == kBread && l.Qty() == 10 && l.Value() == 5;
  EXPECT_TRUE(breadOnSale) << "the always-stock bread: ten in slot 1, water and arrows after it";

  // Buying one loaf: the coins, the loaf in a pack slot, the text, the line, the byte 255.
  const ProtocolClient::Answer bought = Trade(*c, 0, 1, 1);
  ASSERT_EQ(bought.reply, 255);
  int loafSlot = 0;
  for (const auto& l : Lines(bought.before))
    if (l.ItemType() == 10 && l.ItemID() == kBread) loafSlot = l.CarryIndex();
  ASSERT_GT(loafSlot, 0);
  bool shown = false;
  for (const auto& in : bought.before) {
    if (in.id != 19) continue;
    const auto loc = in.As<clsPktItemLocation>();
    // Spot 2 is the pack, so the loaf must be shown at the same slot its trade line gave.
    shown |= loc.spot() == 2 && loc.Index() == loafSlot && loc.ItemID() == kBread;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(Texts(bought.before), (std::vector<std::string>{"You buy 1 Bread for 5 gold"}));
  EXPECT_EQ(Last_Gold(bought.before), gold - 5);

  // Selling it back for half its price.
  const ProtocolClient::Answer sold = Trade(*c, 1, loafSlot, 1);
  ASSERT_EQ(sold.reply, 255);
  EXPECT_EQ(Texts(sold.before), (std::vector<std::string>{"You sell Bread for 2 gold"}));
  // Traced through: 5 gold paid and 2 back, half of 5 rounded down, so the buyer ends 3 down.
  EXPECT_EQ(Last_Gold(sold.before), gold - 3);

  ASSERT_EQ(server.Signal(SIGTERM), 0);
  const std::string stored = server.Folder().Read("traderitem.dat");
  const std::vector<TraderStockEntry> entries =
      Read_Trader_Stock_Image(std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Header.MonsterNo, kMarketTrader);
  // The trader's purse takes the 5 of the sale and gives the 2 of the buy-back: 100000 + 5 - 2 =
  // 100003.
  EXPECT_EQ(entries[0].Header.Gold, 100000 + 5 - 2);
}

}  // namespace
