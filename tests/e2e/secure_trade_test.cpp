// Two players trade on the real server. A new character refuses secure
// trades until he turns them on with /securetrade; then Hero offers his stack
// of arrows, Near offers part of his gold, both accept, and each ends up
// holding what the other offered, in the clients' windows and in player.dat.
// The consent is kept at byte 14008 of the character's record.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/text.h"
#include "protocol/field_encoding.h"
#include "players/player_record.h"
#include "players/store/player_record_image.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/trade_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr std::int16_t kGoldCoin = 1;  // ITEM=1 of content/item.ini, stackable money
constexpr std::int16_t kArrow = 6;     // ITEM=6, stackable
constexpr std::int16_t kPackSlot = 50;  // free on a new character
constexpr std::size_t kAcceptSecureTradeAt = 14008;  // within a player.dat record

constexpr const char* kRefused = "This player is NOT accepting secure trades.";
constexpr const char* kNowOn = "You can now do secure trade.";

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

  static std::optional<Incoming> Until(ProtocolClient& c, const std::function<bool(const Incoming&)>& want) {
    while (auto in = c.Receive()) {
      if (want(*in)) return in;
    }
    return std::nullopt;
  }
  // The two bytes of the consent in record i of the stopped server's player.dat.
  std::string StoredConsent(std::size_t record) {
    const std::string bytes = server.Folder().Read("player.dat");
    const std::size_t at = record * kPlayerRecordSize + kAcceptSecureTradeAt;
    return bytes.size() < at + 2 ? std::string() : bytes.substr(at, 2);
  }
  void StoreConsent(std::size_t record, const std::string& twoBytes) {
    std::string bytes = server.Folder().Read("player.dat");
    ASSERT_GE(bytes.size(), (record + 1) * kPlayerRecordSize);
    bytes.replace(record * kPlayerRecordSize + kAcceptSecureTradeAt, 2, twoBytes);
    server.Folder().Write("player.dat", bytes);
  }

  // Asks to trade with the named character; the name goes padded with blanks, as the client sends it.
  static void Ask(ProtocolClient& c, std::string name) {
    name.resize(20, ' ');
    clsPktStartSecureTrade ask;
    ask.Name(name);
    c.Send(ask);
  }
  static std::optional<std::string> Window(ProtocolClient& c) {
    const auto in = Until(c, [](const Incoming& m) { return m.id == 76; });
    if (!in) return std::nullopt;
    return TrimBlanks(in->As<clsPktStartSecureTrade>().Name());
  }
  // Waits for the text; it must come in colour 6 on channel 0.
  static bool Told(ProtocolClient& c, const std::string& text) {
    const auto in = Until(c, [&](const Incoming& m) { return m.id == 41 && m.text == text; });
    if (!in) return false;
    const codec::Rgb rgb = codec::TextColorRgb(6);
    EXPECT_EQ(in->color, rgb.r + 256u * rgb.g + 65536u * rgb.b) << text;
    EXPECT_EQ(in->channel, 0) << text;
    return true;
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

TEST_F(SecureTradeE2E, RefusedUntilTurnedOnThenArrowsForGold) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bob"}, {"Hero", "Near"})) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Prepare(0, 100, kArrow, 20);
  Prepare(1, 101, kGoldCoin, 80);
  const std::int64_t heroGold = Pack_Holds(Stored(0), kGoldCoin);
  const std::int64_t nearArrows = Pack_Holds(Stored(1), kArrow);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto clients = Enter_Characters(Port(), {"Alice", "Bob"}, {"Hero", "Near"});
  ASSERT_EQ(clients.size(), 2u) << Output();
  auto& hero = clients[0];
  auto& near = clients[1];

  // Near is new: he has not turned secure trade on.
  Ask(*hero, "near");
  EXPECT_TRUE(Told(*hero, kRefused)) << Output();
  EXPECT_TRUE(Told(*near, "Hero is trying to do secure trade with you. Use /securetrade to enable or disable"));
  near->SendText("/securetrade");
  EXPECT_TRUE(Told(*near, kNowOn));

  Ask(*hero, "near");
  EXPECT_EQ(Window(*hero), "Near") << Output();
  EXPECT_EQ(Window(*near), "Hero");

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
  EXPECT_EQ(Pack_Holds(heroAfter, kArrow), 0);
  EXPECT_EQ(Pack_Holds(heroAfter, kGoldCoin), heroGold + 50);
  EXPECT_EQ(Pack_Holds(nearAfter, kArrow), nearArrows + 20);
  EXPECT_EQ(nearAfter.Inventory.at(kPackSlot).Quantity, 30);
  EXPECT_EQ(heroAfter.TradeUUID, 0);
  EXPECT_EQ(nearAfter.TradeUUID, 0);
  EXPECT_EQ(StoredConsent(0), std::string(2, '\0')) << "Hero never turned it on";
  EXPECT_EQ(StoredConsent(1), std::string(2, '\xff')) << "Near's /securetrade is kept";
}

// A record written with 0 at byte 14008 refuses after a restart; one with -1
// accepts at once, without a /securetrade.
TEST_F(SecureTradeE2E, TheStoredConsentHoldsOverARestart) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bob", "Carl"}, {"Hero", "Near", "Keen"})) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{100, 100}, {101, 100}, {100, 101}}));
  StoreConsent(1, std::string(2, '\0'));
  StoreConsent(2, std::string(2, '\xff'));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto clients = Enter_Characters(Port(), {"Alice", "Bob", "Carl"}, {"Hero", "Near", "Keen"});
  ASSERT_EQ(clients.size(), 3u) << Output();
  Ask(*clients[0], "Near");
  EXPECT_TRUE(Told(*clients[0], kRefused)) << Output();
  Ask(*clients[0], "Keen");
  EXPECT_EQ(Window(*clients[0]), "Keen") << Output();
  EXPECT_EQ(Window(*clients[2]), "Hero");
}

}  // namespace
