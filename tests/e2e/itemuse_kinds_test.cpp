// Item use on the real server: a character turns the demo key on the demo
// door he carries and reads the lock's answers, then whittles a torch.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "players/player_record.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "testkit/item_requests.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr std::int16_t kDagger = 3, kOakSapling = 20, kWoodenDoor = 26, kIronKey = 28, kTorch = 49, kSignPost = 56;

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
  // One piece of the item kind in the pack slot, whatever the slot held.
  static void Put(PlayerRecord& p, int slot, std::int16_t itemID) {
    p.Inventory[slot] = ItemRecord{};
    p.Inventory[slot].ItemID = itemID;
    p.Inventory[slot].Quantity = 1;
  }
  // Reads until a message satisfies want; nullopt when none came in time.
  static std::optional<ProtocolClient::Incoming> Until(ProtocolClient& c,
                                                       const std::function<bool(const ProtocolClient::Incoming&)>& want) {
    while (auto in = c.Receive()) {
      if (want(*in)) return in;
    }
    return std::nullopt;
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
  Put(hero, 20, kIronKey);
  Put(hero, 21, kWoodenDoor);
  Put(hero, 22, kDagger);
  Put(hero, 23, kOakSapling);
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

// The demo world's sign post agrees with itself: the dagger that writes on it
// needs the land the hand that reads it needs, and a player who carries one
// may set it down and take it up again.
TEST_F(ItemUseKindsE2E, TheDemoSignPostNeedsTheSameLandToWriteAndToReadAndCanBeTakenUpAgain) {
  StartServer();
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{100, 100}}));
  PlayerRecord hero;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
  Put(hero, 20, kSignPost);
  Put(hero, 21, kDagger);
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();
  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  ASSERT_TRUE(Enter_World(*c, "Hero"));

  // He sets the sign down beside him, on land nobody owns.
  Send_Move_Item(*c, 3, 20, 100, 101);
  auto laid = Until(*c, Item_Location(kSignPost, 1));
  ASSERT_TRUE(laid) << Output();
  const std::int32_t sign = laid->As<clsPktItemLocation>().Index();

  // Writing and reading ask for the same land: not his, so neither goes.
  AdvanceClock(1);
  clsPktuseItem write;
  write.iIndex(21);
  write.UseType(10);
  write.iIndex2(sign);
  c->Send(write);
  const Answer written = Use_Answer(*c);
  EXPECT_EQ(written.texts, std::vector<std::string>{"Use item failed. Not your land."});
  EXPECT_EQ(written.result, 2);
  AdvanceClock(1);
  clsPktuseItem read;
  read.UseType(40);
  read.iIndex2(sign);
  c->Send(read);
  const Answer readBack = Use_Answer(*c);
  EXPECT_EQ(readBack.texts, std::vector<std::string>{"Use item failed. Not your land."});
  EXPECT_EQ(readBack.result, 2);

  // He takes it up again, and it is his to set down once more.
  Send_Move_Item(*c, 2, sign);
  const auto taken = Until(*c, [](const ProtocolClient::Incoming& in) {
    return (in.id == 19 && in.As<clsPktItemLocation>().ItemID() == kSignPost && in.As<clsPktItemLocation>().spot() == 2) ||
           (in.id == 41 && in.text == "That object is un-movable.");
  });
  ASSERT_TRUE(taken) << Output();
  ASSERT_EQ(taken->id, 19) << taken->text;
  Send_Move_Item(*c, 3, taken->As<clsPktItemLocation>().Index(), 100, 101);
  EXPECT_TRUE(Until(*c, Item_Location(kSignPost, 1))) << Output();
  c->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
