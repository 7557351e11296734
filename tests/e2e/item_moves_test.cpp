// Two players handling items on the real server: Hero picks up a cap lying
// beside him, readies and takes it off, drops it again while Near watches it
// go and come back, then hands Near a stack of gold bars.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "players/player_record.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "testkit/item_requests.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_items.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kSide = 500;               // the demo world's MAPSIZE
constexpr std::int16_t kGoldBar = 2;     // ITEM=2 of content/item.ini, stackable
constexpr std::int16_t kLeatherCap = 8;  // ITEM=8, worn on the head (equipment code 50)

using Incoming = ProtocolClient::Incoming;

class ItemMovesE2E : public ServerTest {
 protected:
  // Reads until a message satisfies want; nullopt when none came in time.
  static std::optional<Incoming> Until(ProtocolClient& c, const std::function<bool(const Incoming&)>& want) {
    while (auto in = c.Receive()) {
      if (want(*in)) return in;
    }
    return std::nullopt;
  }
  static std::function<bool(const Incoming&)> Gone(std::int32_t index) {
    return [=](const Incoming& in) {
      return in.id == 19 && in.As<clsPktItemLocation>().spot() == 0 && in.As<clsPktItemLocation>().Index() == index;
    };
  }
  static std::function<bool(const Incoming&)> Said(const std::string& text) {
    return [=](const Incoming& in) { return in.id == 41 && RTrimBlanks(in.text) == text; };
  }
};

TEST_F(ItemMovesE2E, PickUpArmUnarmDropAndGive) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bob"}, {"Hero", "Near"})) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{100, 100}, {101, 100}}));
  const std::int32_t cap = Lay_Stored_Item(server.Folder(), kSide, kLeatherCap, 100, 101, 1);
  const std::int32_t bars = Lay_Stored_Item(server.Folder(), kSide, kGoldBar, 99, 100, 5);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto clients = Enter_Characters(Port(), {"Alice", "Bob"}, {"Hero", "Near"});
  ASSERT_EQ(clients.size(), 2u) << Output();
  auto& hero = clients[0];
  auto& near = clients[1];
  const auto nearFigure = Until(*hero, [](const Incoming& in) {
    return in.id == 17 && RTrimBlanks(in.As<clsPktPlayerLocation>().Name()) == "Near";
  });
  ASSERT_TRUE(nearFigure) << "Hero sees Near arrive";
  const auto nearSlot = static_cast<std::int16_t>(nearFigure->As<clsPktPlayerLocation>().Index());

  // Pick up: the cap goes into a pack slot and off the map for Near.
  Send_Move_Item(*hero, 2, cap);
  const auto taken = Until(*hero, Item_Location(kLeatherCap, 2));
  ASSERT_TRUE(taken) << Output();
  const auto capSlot = taken->As<clsPktItemLocation>().Index();
  EXPECT_TRUE(Until(*near, Gone(cap))) << "Near sees the cap vanish";

  // Ready it and take it off again.
  Send_Move_Item(*hero, 50, capSlot);
  EXPECT_TRUE(Until(*hero, Said("You ready Leather Cap")));
  Send_Move_Item(*hero, 150, 0);
  const auto back = Until(*hero, Item_Location(kLeatherCap, 2));
  ASSERT_TRUE(back) << "the cap is back in the pack";
  const auto backSlot = back->As<clsPktItemLocation>().Index();

  // Drop it where it lay: Near sees it come back.
  Send_Move_Item(*hero, 3, backSlot, 100, 101);
  EXPECT_TRUE(Until(*hero, Item_Location(kLeatherCap, 3))) << "Hero's slot is emptied";
  EXPECT_TRUE(Until(*near, Item_Location(kLeatherCap, 1))) << "Near sees the cap reappear";

  // Pick up the gold bars and hand the whole stack to Near.
  Send_Move_Item(*hero, 2, bars);
  const auto got = Until(*hero, Item_Location(kGoldBar, 2));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->As<clsPktItemLocation>().Quantity(), 5);
  const auto barSlot = got->As<clsPktItemLocation>().Index();
  Send_Move_Item(*hero, 4, barSlot, 101, 100, nearSlot);
  const auto gone = Until(*hero, Item_Location(kGoldBar, 3));
  ASSERT_TRUE(gone) << Output();
  EXPECT_EQ(gone->As<clsPktItemLocation>().Index(), barSlot);
  EXPECT_TRUE(Until(*hero, Said("You gave Near 5 Gold Bar")));
  const auto received = Until(*near, Item_Location(kGoldBar, 2));
  ASSERT_TRUE(received);
  EXPECT_EQ(received->As<clsPktItemLocation>().Quantity(), 5);
  EXPECT_TRUE(Until(*near, Said("Hero gave you 5 Gold Bar")));
}

}  // namespace
