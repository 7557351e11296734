// Item use on the real server: a character turns the demo key on the demo
// door he carries and reads the lock's answers, then whittles a torch.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "players/player_record.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr std::int16_t kDagger = 3, kOakSapling = 20, kWoodenDoor = 26, kIronKey = 28, kTorch = 49;

class ItemUseKindsE2E : public ServerTest {
 protected:
  // The texts up to the use's answer, and its result.
  struct Answer {
    std::vector<std::string> texts;
    std::vector<clsPktItemLocation> slots;  // the pack slots shown (spot 2) or emptied (spot 3)
    int result = -1;
  };
  static Answer Use_Answer(ProtocolClient& c) {
    Answer a;
    while (auto in = c.Receive()) {
      if (in->id == 41) a.texts.push_back(in->text);
      if (in->id == 19) a.slots.push_back(in->As<clsPktItemLocation>());
      if (in->id == 33 && in->As<clsPktEvent>().EventValue() == 3) {
        a.result = in->As<clsPktEvent>().Result();
        return a;
      }
    }
    return a;
  }
};

TEST_F(ItemUseKindsE2E, TheDemoKeyLocksAndUnlocksTheDemoDoorInThePack) {
  StartServer();
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord hero;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
  hero.Inventory[20] = ItemRecord{};
  hero.Inventory[20].ItemID = kIronKey;
  hero.Inventory[20].Quantity = 1;
  hero.Inventory[21] = ItemRecord{};
  hero.Inventory[21].ItemID = kWoodenDoor;
  hero.Inventory[21].Quantity = 1;
  hero.Inventory[22] = ItemRecord{};
  hero.Inventory[22].ItemID = kDagger;
  hero.Inventory[22].Quantity = 1;
  hero.Inventory[23] = ItemRecord{};
  hero.Inventory[23].ItemID = kOakSapling;
  hero.Inventory[23].Quantity = 1;
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  ASSERT_TRUE(Enter_World(*c, "Hero"));

  clsPktuseItem use;
  use.iIndex(20);
  use.UseType(30);
  use.iIndex2(21);
  c->Send(use);
  Answer first = Use_Answer(*c);
  EXPECT_EQ(first.result, 1);
  EXPECT_EQ(first.texts, std::vector<std::string>{"You lock Wooden Door"});

  AdvanceClock(1);  // one use every 0.9 seconds
  c->Send(use);
  Answer second = Use_Answer(*c);
  EXPECT_EQ(second.result, 1);
  EXPECT_EQ(second.texts, std::vector<std::string>{"You unlock Wooden Door"});

  // The bare hand on the key names no rule.
  clsPktuseItem hand;
  hand.iIndex(20);
  hand.UseType(50);
  AdvanceClock(1);
  c->Send(hand);
  Answer third = Use_Answer(*c);
  EXPECT_EQ(third.result, 2);
  EXPECT_EQ(third.texts, std::vector<std::string>{"Use item failed. Use not defined."});

  // A dagger whittles the sapling he carries into a torch that comes into his pack.
  AdvanceClock(1);
  clsPktuseItem whittle;
  whittle.iIndex(22);
  whittle.UseType(30);
  whittle.iIndex2(23);
  c->Send(whittle);
  Answer fourth = Use_Answer(*c);
  EXPECT_EQ(fourth.result, 1);
  EXPECT_EQ(fourth.texts, std::vector<std::string>{"You whittle the sapling into a torch."});
  bool saplingGone = false, torchIn = false;
  for (const clsPktItemLocation& l : fourth.slots) {
    if (l.spot() == 3 && l.Index() == 23) saplingGone = true;
    if (l.spot() == 2 && l.ItemID() == kTorch) torchIn = true;
  }
  EXPECT_TRUE(saplingGone);
  EXPECT_TRUE(torchIn);

  c->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
