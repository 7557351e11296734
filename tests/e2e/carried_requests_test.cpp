// The requests about carried things on the real server: a character with
// runes in his pack finds them in his bag after entering, takes one back out,
// asks about an item he carries and lists his asking prices; the economy
// counters are written at shut-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "players/player_record.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/magic_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr std::int16_t kFireRune = 46, kBread = 14;
constexpr int kLastDemoItem = 705;  // the last section of content/item.ini

class CarriedRequestsE2E : public ServerTest {
 protected:
  PlayerRecord Stored() {
    PlayerRecord p;
    EXPECT_TRUE(Read_Stored_Player(server.Folder(), 0, p));
    return p;
  }
  void Store(const PlayerRecord& p) { EXPECT_TRUE(Write_Stored_Player(server.Folder(), 0, p)); }
  // Everything that came in until an item was put into a pack slot, with it;
  // empty when none was.
  static std::vector<ProtocolClient::Incoming> Until_Pack_Item(ProtocolClient& c) {
    std::vector<ProtocolClient::Incoming> got;
    while (auto in = c.Receive()) {
      got.push_back(*in);
      if (in->id == 19 && in->As<clsPktItemLocation>().spot() == 2) return got;
    }
    return {};
  }
  static std::optional<std::string> Next_Text(ProtocolClient& c) {
    while (auto in = c.Receive())
      if (in->id == 41) return in->text;
    return std::nullopt;
  }
};

TEST_F(CarriedRequestsE2E, RunesMoveIntoTheBagAndOneComesBackOut) {
  StartServer();
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord hero = Stored();
  hero.Inventory[20] = ItemRecord{};
  hero.Inventory[20].ItemID = kFireRune;
  hero.Inventory[20].Quantity = 3;
  hero.Inventory[21] = ItemRecord{};
  hero.Inventory[21].ItemID = kBread;
  hero.Inventory[21].Quantity = 2;
  Store(hero);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  ASSERT_TRUE(Enter_World(*c, "Hero"));

  clsPktDropRune drop;
  drop.RuneID(1);
  drop.Dest(1);
  c->Send(drop);
  const auto got = Until_Pack_Item(*c);
  ASSERT_FALSE(got.empty()) << "the rune comes back into the pack";
  const auto bag = std::find_if(got.begin(), got.end(), [](const auto& in) { return in.id == 62; });
  ASSERT_NE(bag, got.end());
  EXPECT_EQ(bag->bytes.size(), 101u);
  EXPECT_EQ(bag->bytes[1], 2) << "three migrated, one dropped";
  const auto into = got.back().As<clsPktItemLocation>();
  EXPECT_EQ(into.ItemID(), kFireRune);

  clsPktCheckItem check;
  check.spot(21);
  c->Send(check);
  EXPECT_EQ(Next_Text(*c), "This item does not have a quality factor.");

  c->SendText("/price");
  EXPECT_EQ(Next_Text(*c), "Custom prices on items you are carrying:");

  c->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(server.Folder().Read("economy.dat").size(), 2u + 2u * (kLastDemoItem + 1));
  const PlayerRecord back = Stored();
  EXPECT_EQ(back.RuneBag[1], 2);
}

}  // namespace
