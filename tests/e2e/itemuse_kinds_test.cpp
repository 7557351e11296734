// Item use on the real server: a character turns the demo key on the demo
// door he carries and reads the lock's answers, then whittles a torch; and
// the demo sign post is written on and read on one's own land only.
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
#include "testkit/item_requests.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

constexpr std::int16_t kDagger = 3, kOakSapling = 20, kWoodenDoor = 26, kIronKey = 28, kTorch = 49, kSignPost = 56;

class ItemUseKindsE2E : public ServerTest {
 protected:
  // The texts up to the answer of a use or a move (the same event ends both),
  // trailing blanks taken off, and its result.
  struct Answer {
    std::vector<std::string> texts;
    std::vector<clsPktItemLocation> slots;  // the items shown in the pack (spot 2), emptied (3) or on the map (1)
    int result = -1;
  };
  static Answer Use_Answer(ProtocolClient& c) {
    Answer a;
    while (auto in = c.Receive()) {
      if (in->id == 41) a.texts.push_back(in->text.substr(0, in->text.find_last_not_of(' ') + 1));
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
  // The index of the item of that kind the answer showed in that spot; 0 for none.
  static std::int32_t Shown(const Answer& a, std::int16_t itemID, int spot) {
    for (const clsPktItemLocation& l : a.slots) {
      if (l.ItemID() == itemID && l.spot() == spot) return l.Index();
    }
    return 0;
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
// needs the land the hand that reads it needs, when the use starts and again
// when the text comes back, and a player who carries one may set it down and
// take it up again.
TEST_F(ItemUseKindsE2E, TheDemoSignPostIsWrittenOnlyOnOnesOwnLandAndCanBeTakenUpAgain) {
  StartServer();
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
    ASSERT_TRUE(c) << Output();
    ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{100, 100}}));
  PlayerRecord hero;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
  hero.Level = 6;  // enough to claim land
  Give_Gold(hero, 2000);
  Put(hero, 20, kSignPost);
  Put(hero, 21, kDagger);
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();
  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  ASSERT_TRUE(Enter_World(*c, "Hero"));

  // He sets the sign down beside him, on land nobody owns.
  Send_Move_Item(*c, 3, 20, 100, 101);
  const std::int32_t sign = Shown(Use_Answer(*c), kSignPost, 1);
  ASSERT_NE(sign, 0) << Output();

  auto use = [&](int useType) {
    AdvanceClock(1);  // one use every 0.9 seconds
    clsPktuseItem u;
    u.iIndex(useType == 10 ? 21 : 0);
    u.UseType(useType);
    u.iIndex2(sign);
    c->Send(u);
    return Use_Answer(*c);
  };
  auto write = [&] { return use(10); };
  auto read = [&] { return use(40); };
  auto say = [&](const std::string& command) {
    AdvanceClock(1);  // past the pause between two texts of a connection
    c->SendText(command);
  };
  auto send_text = [&](const std::string& text) {
    clsPktWrtingText t;
    t.Text(text);
    c->Send(t);
  };
  const std::vector<std::string> notYours{"Use item failed. Not your land."};

  // Not his land: the dagger may not write, nor the hand read, and the
  // refused use opened no writing that a text could fill.
  Answer a = write();
  EXPECT_EQ(a.texts, notYours);
  EXPECT_EQ(a.result, 2);
  send_text("Scrawled on the quiet");
  a = read();
  EXPECT_EQ(a.texts, notYours);
  EXPECT_EQ(a.result, 2);

  // On land he claims both go, and the sign still says what it said.
  say("/LANDCLAIM");
  ASSERT_TRUE(Hear_Start(*c, "You have claimed the area")) << Output();
  a = read();
  EXPECT_EQ(a.texts, std::vector<std::string>{
                         "The Sign Post says: Welcome to Tarrowmere. The road to the east leads to the mines."});
  a = write();
  EXPECT_TRUE(a.texts.empty()) << a.texts.front();
  EXPECT_EQ(a.result, 1);
  send_text("Hero's rest");
  EXPECT_TRUE(Hear(*c, "Writing successful")) << Output();
  a = read();
  EXPECT_EQ(a.texts, std::vector<std::string>{"The Sign Post reads : Hero's rest ~~ Hero"});

  // A writing opened on his land but answered after he gave the land up is
  // refused when the text comes, and the sign keeps its text.
  a = write();
  EXPECT_EQ(a.result, 1);
  say("/LANDUNCLAIM");
  ASSERT_TRUE(Hear_Start(*c, "You have un-claimed the area")) << Output();
  send_text("Not his to write");
  ASSERT_TRUE(Hear(*c, "Use item failed. Not your land.")) << Output();
  say("/LANDCLAIM");
  ASSERT_TRUE(Hear_Start(*c, "You have claimed the area")) << Output();
  a = read();
  EXPECT_EQ(a.texts, std::vector<std::string>{"The Sign Post reads : Hero's rest ~~ Hero"});

  // He takes it up again, and it is his to set down once more.
  Send_Move_Item(*c, 2, sign);
  a = Use_Answer(*c);
  EXPECT_EQ(a.texts, std::vector<std::string>{});
  const std::int32_t carried = Shown(a, kSignPost, 2);
  ASSERT_NE(carried, 0);
  Send_Move_Item(*c, 3, carried, 100, 101);
  EXPECT_NE(Shown(Use_Answer(*c), kSignPost, 1), 0);
  c->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
