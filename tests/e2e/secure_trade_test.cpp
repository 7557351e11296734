// Two players trade on the real server: Hero offers his stack of arrows,
// Near offers part of his gold, both accept, and each ends up holding what
// the other offered, in the clients' windows and in player.dat.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/text.h"
#include "players/player_record.h"
#include "players/store/player_record_image.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/trade_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

constexpr std::int16_t kGoldCoin = 1;  // ITEM=1 of content/item.ini, stackable money
constexpr std::int16_t kArrow = 6;     // ITEM=6, stackable
constexpr std::int16_t kPackSlot = 50;  // free on a new character

using Incoming = ProtocolClient::Incoming;

class SecureTradeE2E : public ServerTest {
 protected:
  PlayerRecord Stored(int record) {
    const std::string bytes = server.Folder().Read("player.dat");
    PlayerRecord p;
    const std::size_t at = static_cast<std::size_t>(record) * kPlayerRecordSize;
    EXPECT_GE(bytes.size(), at + kPlayerRecordSize);
    if (bytes.size() < at + kPlayerRecordSize) return p;
    ReadPlayerRecordImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, kPlayerRecordSize), p);
    return p;
  }
  // Stands the character of the record on (x, 100) with a stack in the last pack slot.
  void Prepare(int record, int x, std::int16_t itemID, std::int32_t quantity) {
    PlayerRecord p = Stored(record);
    p.Xpos = static_cast<std::int16_t>(x);
    p.Ypos = 100;
    p.Zpos = 0;
    p.Inventory.at(kPackSlot) = ItemRecord{};
    p.Inventory.at(kPackSlot).ItemID = itemID;
    p.Inventory.at(kPackSlot).Quantity = quantity;
    std::string bytes = server.Folder().Read("player.dat");
    const auto image = PlayerRecordImage(p);
    bytes.replace(static_cast<std::size_t>(record) * kPlayerRecordSize, kPlayerRecordSize,
                  std::string(image.begin(), image.end()));
    server.Folder().Write("player.dat", bytes);
  }
  static std::int64_t Holds(const PlayerRecord& p, std::int16_t itemID) {
    std::int64_t total = 0;
    for (const ItemRecord& i : p.Inventory) total += i.ItemID == itemID ? i.Quantity : 0;
    return total;
  }

  static std::optional<Incoming> Until(ProtocolClient& c, const std::function<bool(const Incoming&)>& want) {
    while (auto in = c.Receive()) {
      if (want(*in)) return in;
    }
    return std::nullopt;
  }
  static std::function<bool(const Incoming&)> Line(int action, std::int16_t itemID = 0) {
    return [=](const Incoming& in) {
      if (in.id != 75) return false;
      const auto m = in.As<clsPktSecureTrade>();
      return m.Action() == action && m.ItemID() == itemID;
    };
  }
  static void Act(ProtocolClient& c, int action, int slot = 0, std::int32_t qty = 0) {
    clsPktSecureTrade m;
    m.Action(static_cast<std::uint8_t>(action));
    m.CarryIndex(static_cast<std::uint8_t>(slot));
    m.Qty(qty);
    c.Send(m);
  }
};

TEST_F(SecureTradeE2E, ArrowsForGold) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bob"}, {"Hero", "Near"})) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Prepare(0, 100, kArrow, 20);
  Prepare(1, 101, kGoldCoin, 80);
  const std::int64_t heroGold = Holds(Stored(0), kGoldCoin);
  const std::int64_t nearArrows = Holds(Stored(1), kArrow);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto clients = Enter_Characters(Port(), {"Alice", "Bob"}, {"Hero", "Near"});
  ASSERT_EQ(clients.size(), 2u) << Output();
  auto& hero = clients[0];
  auto& near = clients[1];

  clsPktStartSecureTrade ask;
  ask.Name("near                ");
  hero->Send(ask);
  const auto window = Until(*hero, [](const Incoming& in) { return in.id == 76; });
  ASSERT_TRUE(window) << Output();
  EXPECT_EQ(TrimBlanks(window->As<clsPktStartSecureTrade>().Name()), "Near");
  const auto asked = Until(*near, [](const Incoming& in) { return in.id == 76; });
  ASSERT_TRUE(asked);
  EXPECT_EQ(TrimBlanks(asked->As<clsPktStartSecureTrade>().Name()), "Hero");

  Act(*hero, 10, kPackSlot, 20);
  const auto seen = Until(*near, Line(20, kArrow));
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->As<clsPktSecureTrade>().Qty(), 20);
  Act(*near, 10, kPackSlot, 50);
  const auto seenGold = Until(*hero, Line(20, kGoldCoin));
  ASSERT_TRUE(seenGold);
  EXPECT_EQ(seenGold->As<clsPktSecureTrade>().Qty(), 50);

  Act(*near, 1);
  ASSERT_TRUE(Until(*hero, Line(1))) << "Hero sees Near accept";
  Act(*hero, 1);
  ASSERT_TRUE(Until(*hero, Line(2))) << Output();
  ASSERT_TRUE(Until(*near, Line(2)));
  EXPECT_EQ(OutputCount("SECURE TRADE START :Near to Hero"), 1);

  hero.reset();
  near.reset();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  const PlayerRecord heroAfter = Stored(0);
  const PlayerRecord nearAfter = Stored(1);
  EXPECT_EQ(Holds(heroAfter, kArrow), 0);
  EXPECT_EQ(Holds(heroAfter, kGoldCoin), heroGold + 50);
  EXPECT_EQ(Holds(nearAfter, kArrow), nearArrows + 20);
  EXPECT_EQ(nearAfter.Inventory.at(kPackSlot).Quantity, 30);
  EXPECT_EQ(heroAfter.TradeUUID, 0);
  EXPECT_EQ(nearAfter.TradeUUID, 0);
}

}  // namespace
