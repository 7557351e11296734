// Chests, vendor machines, slot machines and secret doors on the real server:
// Hero stands among them at (100, 100) and empties a chest, buys bread,
// gambles and finds the door a mossy wall hides.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "players/player_record.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/trade_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_containers.h"
#include "testkit/stored_items.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kSide = 500;  // the demo world's MAPSIZE
// Numbers of content/item.ini.
constexpr std::int16_t kGoldCoin = 1, kArrow = 6, kBread = 14, kWoodenChest = 18, kBreadMachine = 69,
                       kSlotMachine = 70, kMossyWall = 74, kHiddenDoor = 75;
constexpr std::int16_t kTrapSkill = 31;  // of content/skill.ini
constexpr int kGoldSlot = 20;

using Incoming = ProtocolClient::Incoming;

class MachinesContainersE2E : public ServerTest {
 protected:
  // A world with Hero at (100, 100) with 500 more gold and trained in traps;
  // a chest of 10 arrows east of him, the bread machine west, a slot
  // machine two cells south and a mossy wall north-west.
  void SetUp() override {
    StartServer();
    ASSERT_TRUE(Create_Characters(Port(), {"Alice"}, {"Hero"})) << Output();
    ASSERT_EQ(server.Signal(SIGTERM), 0);
    const TempFolder& folder = server.Folder();
    ASSERT_TRUE(Place_Stored_Players(folder, {{100, 100}}));
    PlayerRecord hero;
    ASSERT_TRUE(Read_Stored_Player(folder, 0, hero));
    hero.Inventory[kGoldSlot] = ItemRecord{};
    hero.Inventory[kGoldSlot].ItemID = kGoldCoin;
    hero.Inventory[kGoldSlot].Quantity = 500;
    hero.Skill[kTrapSkill].Trained = -1;
    hero.Skill[kTrapSkill].Raised = 300;
    startGold = Gold(hero);
    ASSERT_TRUE(Write_Stored_Player(folder, 0, hero));

    chest = Lay_Stored_Item(folder, kSide, kWoodenChest, 101, 100, 1);
    ItemRecord arrows;
    arrows.ItemID = kArrow;
    arrows.Quantity = 10;
    Fill_Stored_Container(folder, chest, {arrows});
    vendor = Lay_Stored_Item(folder, kSide, kBreadMachine, 99, 100, 1);
    Edit_Stored_Item(folder, vendor, [](ItemRecord& v) {
      v.Data1 = kGoldCoin;
      v.Data2 = 10;
      v.Data3 = kBread;
      v.Data4 = 1;
    });
    machine = Lay_Stored_Item(folder, kSide, kSlotMachine, 100, 102, 1);
    Edit_Stored_Item(folder, machine, [](ItemRecord& m) {
      m.Data1 = 95;  // as its definition gives a machine placed in the game
      m.Data8 = 10000;
    });
    wall = Lay_Stored_Item(folder, kSide, kMossyWall, 99, 99, 1);
    Edit_Stored_Item(folder, wall, [](ItemRecord& w) { w.Data1 = 40; });
    ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

    client = Logged_On(Port(), "127.0.0.1", "Alice", false);
    ASSERT_TRUE(client);
    ASSERT_TRUE(Enter_World(*client, "Hero"));
  }

  // What came in up to the answer of a use (its event), or up to a wanted message.
  std::vector<Incoming> Until(const std::function<bool(const Incoming&)>& last) {
    std::vector<Incoming> got;
    while (auto in = client->Receive()) {
      got.push_back(*in);
      if (last(*in)) return got;
    }
    ADD_FAILURE() << "no end came\n" << Output();
    return got;
  }
  static bool Use_Answer(const Incoming& in) { return in.id == 33 && in.As<clsPktEvent>().EventValue() == 3; }
  static std::vector<std::string> Texts(const std::vector<Incoming>& got) {
    std::vector<std::string> out;
    for (const Incoming& in : got)
      if (in.id == 41) out.push_back(RTrimBlanks(in.text));
    return out;
  }
  static std::vector<clsPktItemLocation> Locations(const std::vector<Incoming>& got) {
    std::vector<clsPktItemLocation> out;
    for (const Incoming& in : got)
      if (in.id == 19) out.push_back(in.As<clsPktItemLocation>());
    return out;
  }
  void Use(int useType, std::int32_t slot, std::int32_t target, std::int16_t data1 = 0) {
    clsPktuseItem use;
    use.iIndex(slot);
    use.UseType(useType);
    use.iIndex2(target);
    use.Data1(data1);
    client->Send(use);
  }
  static std::int64_t Gold(const PlayerRecord& p) {
    std::int64_t gold = 0;
    for (int s = 1; s <= 50; ++s)
      if (p.Inventory[s].ItemID == kGoldCoin) gold += p.Inventory[s].Quantity;
    return gold;
  }
  // Scripts the server's game draws.
  void Draws(const std::string& values) {
    const std::string done = "Random draws scripted: " + values;
    const int before = OutputCount(done);
    server.Command("random " + values);
    ASSERT_TRUE(WaitForOutputCount(done, before + 1)) << Output();
  }

  std::unique_ptr<ProtocolClient> client;
  std::int32_t chest = 0, vendor = 0, machine = 0, wall = 0;
  std::int64_t startGold = 0;
};

TEST_F(MachinesContainersE2E, TakingArrowsOutOfAChest) {
  clsPktContainerAction look;
  look.Action(4);
  look.MapiIndex(chest);
  client->Send(look);
  const auto shown = Until([](const Incoming& in) { return in.id == 19; });
  ASSERT_FALSE(shown.empty());
  const auto slot = shown.back().As<clsPktItemLocation>();
  EXPECT_EQ(slot.spot(), 31);
  EXPECT_EQ(slot.Index(), 1);
  EXPECT_EQ(slot.ItemID(), kArrow);
  EXPECT_EQ(slot.Quantity(), 10);

  // Five of ten leave five behind: the record taken comes back, then the pack slot.
  clsPktContainerAction take;
  take.Action(2);
  take.Index(1);
  take.Qty(5);
  take.MapiIndex(chest);
  client->Send(take);
  const auto got = Until([](const Incoming& in) { return in.id == 19 && in.As<clsPktItemLocation>().spot() == 2; });
  const auto places = Locations(got);
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].spot(), 32);
  EXPECT_EQ(places[0].Index(), 1);
  EXPECT_EQ(places[0].Quantity(), 5);
  EXPECT_EQ(places[1].ItemID(), kArrow);
  EXPECT_EQ(places[1].Quantity(), 5);
  const int packSlot = static_cast<int>(places[1].Index());

  // The rest onto the ground: the slot empties and the arrows lie on Hero's cell.
  take.Action(1);
  client->Send(take);
  const auto dropped = Until([](const Incoming& in) { return in.id == 19 && in.As<clsPktItemLocation>().spot() == 1; });
  const auto seen = Locations(dropped);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].spot(), 31);
  EXPECT_EQ(seen[0].ItemID(), 0);
  EXPECT_EQ(seen[1].ItemID(), kArrow);
  EXPECT_EQ(seen[1].Quantity(), 5);

  // What the chest gave into the pack is saved with the character.
  client->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord hero;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
  EXPECT_EQ(hero.Inventory[packSlot].ItemID, kArrow);
  EXPECT_EQ(hero.Inventory[packSlot].Quantity, 5);
}

TEST_F(MachinesContainersE2E, BuyingBreadFromTheMachine) {
  Use(40, 0, vendor);
  EXPECT_EQ(Texts(Until(Use_Answer)), std::vector<std::string>{"This vendor accepts 10 Gold Coin and gives 1 Bread"});

  // 500 coins are not the 10 it asks for; 10 split off are.
  AdvanceClock(1);
  Use(10, kGoldSlot, vendor);
  EXPECT_EQ(Texts(Until(Use_Answer)), std::vector<std::string>{"Failed: You must give 10 Gold Coin"});
  AdvanceClock(1);
  clsPktuseItem split;
  split.iIndex(kGoldSlot);
  split.UseType(2);
  split.iIndex2(10);
  client->Send(split);
  const auto parts = Locations(Until(Use_Answer));
  int tenSlot = 0;
  for (const auto& l : parts)
    if (l.spot() == 2 && l.Quantity() == 10) tenSlot = static_cast<int>(l.Index());
  ASSERT_NE(tenSlot, 0);
  AdvanceClock(1);
  Use(10, tenSlot, vendor);
  const auto traded = Until(Use_Answer);
  EXPECT_EQ(Texts(traded), std::vector<std::string>{"You trade 10 Gold Coin for 1 Bread"});
  const auto places = Locations(traded);
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].spot(), 3);
  EXPECT_EQ(places[1].spot(), 2);
  EXPECT_EQ(places[1].Index(), tenSlot);
  EXPECT_EQ(places[1].ItemID(), kBread);
  EXPECT_EQ(places[1].Quantity(), 1);
}

TEST_F(MachinesContainersE2E, ASlotMachinePullWithScriptedReels) {
  // Reels 4, 1, 1 count as three 1s: 15 x the bet of 10, at the demo machine's 95 %: 142.5, to the even 142.
  Draws("0.075 0.455 0.415");
  Use(60, 0, machine, 10);
  const auto got = Until(Use_Answer);
  std::vector<clsPktGamble> gambles;
  for (const Incoming& in : got)
    if (in.id == 59) gambles.push_back(in.As<clsPktGamble>());
  ASSERT_EQ(gambles.size(), 1u) << Output();
  // The world's own timers may take a draw before the spin: the first reel then shows 1 instead
  // of 4, and three 1s pay the same.
  EXPECT_TRUE(gambles[0].Slot1() == 4 || gambles[0].Slot1() == 1) << gambles[0].Slot1();
  EXPECT_EQ(gambles[0].Slot2(), 1);
  EXPECT_EQ(gambles[0].Slot3(), 1);
  const std::int64_t won = gambles[0].Winnings();
  EXPECT_EQ(won, 142);

  // The gold he carries is the old amount less the bet plus the winnings.
  client->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord hero;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
  EXPECT_EQ(Gold(hero), startGold - 10 + won);
}

TEST_F(MachinesContainersE2E, SearchingTheMossyWallFindsItsDoor) {
  Use(40, 0, wall);
  const auto got = Until(Use_Answer);
  // The search's experience may raise the skill first; the finding is the last word.
  const auto texts = Texts(got);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "You find a secret door!");
  bool shown = false;
  for (const auto& l : Locations(got))
    if (l.ItemID() == kHiddenDoor && l.Index() == wall) shown = true;
  EXPECT_TRUE(shown) << "the door is shown where the wall stood";
}

}  // namespace
