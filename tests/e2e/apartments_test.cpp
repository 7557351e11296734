// Apartments on the real server: a character rents a room of the demo
// building with his bare hand, pays into its box and takes gold out, and the
// room with its box is still his after a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/item_record.h"
#include "players/player_record.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/item_messages.h"
#include "testkit/byte_patterns.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_items.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kSide = 500;  // the demo world's MAPSIZE
constexpr std::int16_t kGoldCoin = 1, kLedger = 198, kSign = 199;
constexpr std::int16_t kBuilding = 3;
constexpr std::int32_t kRent = 250;

using Incoming = ProtocolClient::Incoming;

class ApartmentsE2E : public ServerTest {
 protected:
  static std::optional<Incoming> Until(ProtocolClient& c, const std::function<bool(const Incoming&)>& want) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end) {
      auto in = c.Receive();
      if (!in) return std::nullopt;
      if (want(*in)) return in;
    }
    return std::nullopt;
  }
  static std::function<bool(const Incoming&)> Said(const std::string& text) {
    return [=](const Incoming& in) { return in.id == 41 && in.text == text; };
  }
  static ItemRecord Laid(std::int16_t id, int x, int y, std::int32_t data5) {
    ItemRecord r;
    r.ItemID = id;
    r.Quantity = 1;
    r.Xpos = static_cast<std::int16_t>(x);
    r.Ypos = static_cast<std::int16_t>(y);
    r.Data1 = kBuilding;
    r.Data5 = data5;
    return r;
  }
  static std::int32_t Gold_Of(const PlayerRecord& p) {
    std::int32_t gold = 0;
    for (int s = 1; s <= 50; ++s) gold += p.Inventory[s].ItemID == kGoldCoin ? p.Inventory[s].Quantity : 0;
    return gold;
  }
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }
  // Logs Hero on and brings him into the world.
  std::unique_ptr<ProtocolClient> Hero_In_World() {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
    EXPECT_TRUE(c);
    if (c) {
      EXPECT_TRUE(Enter_World(*c, "Hero")) << Output();
    }
    return c;
  }
};

TEST_F(ApartmentsE2E, ARentedRoomWithItsBoxOutlivesARestart) {
  StartServer();
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord hero;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
  Give_Gold(hero, 1000);
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  const std::int32_t carried = Gold_Of(hero);
  // The demo building: its ledger beside Hero, its one room a few steps off.
  const std::int32_t ledger = Lay_Stored_Item(server.Folder(), kSide, Laid(kLedger, hero.Xpos + 1, hero.Ypos, kRent));
  const std::int32_t sign = Lay_Stored_Item(server.Folder(), kSide, Laid(kSign, hero.Xpos + 3, hero.Ypos + 3, 0));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  {
    auto c = Hero_In_World();
    ASSERT_TRUE(c);
    clsPktuseItem use;
    use.UseType(40);  // the bare hand on a map item
    use.iIndex2(ledger);
    c->Send(use);
    ASSERT_TRUE(Until(*c, Said("You rent an apartment for 250 per V-Month"))) << Output();
    Next_Command_Allowed();
    c->SendText("/APARTMENT");
    ASSERT_TRUE(Until(*c, Said("Apartment: Gold=0   Rent/Price=250   Over due=False"))) << Output();
    Next_Command_Allowed();
    c->SendText("/APARTMENTDEPOSIT 400");
    ASSERT_TRUE(Until(*c, Said("You now have 400 in your apartment deposit box."))) << Output();
    Next_Command_Allowed();
    c->SendText("/APARTMENTWITHDRAW 150");
    ASSERT_TRUE(Until(*c, Said("You withdraw 150 from your apartment box leaving 250 gold."))) << Output();
    c->Disconnect();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);

  // apartment.dat holds the room in its first record; the character his link
  // and the gold he kept.
  const std::string file = server.Folder().Read("apartment.dat");
  ASSERT_EQ(file.size(), 4u + 10 * 128);
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  EXPECT_EQ(LittleAt(bytes, 0, 4), 10);
  EXPECT_EQ(LittleAt(bytes, 4, 2), -1);  // rented
  EXPECT_EQ(LittleAt(bytes, 4 + 2, 4), hero.UUID);
  EXPECT_EQ(LittleAt(bytes, 4 + 8, 4), 250);  // the box
  EXPECT_EQ(LittleAt(bytes, 4 + 12, 4), kRent);
  EXPECT_EQ(LittleAt(bytes, 4 + 24, 4), sign);
  PlayerRecord after;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, after));
  EXPECT_EQ(after.Apartment, kBuilding);
  EXPECT_EQ(after.AptXpos, hero.Xpos + 3);
  EXPECT_EQ(after.AptYpos, hero.Ypos + 3);
  EXPECT_EQ(Gold_Of(after), carried - kRent - 400 + 150);

  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();
  auto c = Hero_In_World();
  ASSERT_TRUE(c);
  c->SendText("/APARTMENT");
  EXPECT_TRUE(Until(*c, Said("Apartment: Gold=250   Rent/Price=250   Over due=False"))) << Output();
  c->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
