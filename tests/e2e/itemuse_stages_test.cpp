// Item uses on the real server that act on the map: a character steps through
// the demo portal, pulls the demo lever while another watches both doors
// swap, and turns his key in a door standing on the map.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "items/item_record.h"
#include "players/player_record.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_items.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

// Each laid item is written into the stored world together with this side length, so the value
// must match the demo world's map.
constexpr int kSide = 500;  // the demo world's MAPSIZE
constexpr std::int16_t kWoodenDoor = 26, kOpenWoodenDoor = 27, kIronKey = 28, kLever = 61, kPortalStone = 62;
constexpr std::int16_t kDagger = 3, kHealingHerb = 16;
constexpr std::int16_t kLeverTrigger = 5;
constexpr std::int32_t kFirstSlot = 1;  // the first character in the world takes player slot 1

class ItemUseStagesE2E : public ServerTest {
 protected:
  // Filled by Use_Answer. The result stays at -1 when the connection runs dry before the answer
  // comes, so a missing answer fails every check on result.
  struct Answer {
    std::vector<std::string> texts;
    int result = -1;
  };
  // The texts up to the use's answer, and its result.
  static Answer Use_Answer(ProtocolClient& c) {
    Answer a;
    // Reads until Receive yields nothing. The text of every message with id 41 is kept in arrival
    // order, so the tests' whole-vector checks fail on any extra text heard before the answer.
    while (auto in = c.Receive()) {
      if (in->id == 41) a.texts.push_back(in->text);
      // Only a message of id 33 whose event value is 3 ends the wait. Other id 33 messages are
      // passed over.
      if (in->id == 33 && in->As<clsPktEvent>().EventValue() == 3) {
        a.result = in->As<clsPktEvent>().Result();
        return a;
      }
    }
    return a;
  }
  // A map item of quantity 1 at cell (x, y). The casts narrow to the record's 16-bit position
  // fields, so x and y must fit an int16.
  static ItemRecord Laid(std::int16_t id, int x, int y) {
    ItemRecord r;
    r.ItemID = id;
    r.Quantity = 1;
    r.Xpos = static_cast<std::int16_t>(x);
    r.Ypos = static_cast<std::int16_t>(y);
    return r;
  }
  // The stored character of record i.
  PlayerRecord Stored(std::size_t i) {
    PlayerRecord p;
    // EXPECT rather than ASSERT: a failed read is reported and a default record is returned, so
    // the test goes on.
    EXPECT_TRUE(Read_Stored_Player(server.Folder(), i, p));
    return p;
  }
  // The server makes the demo world, Alice makes Hero in it, and the server
  // stops, so the test can change the stored world before the next start.
  void Make_Hero() {
    StartServer();
    {
      auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
      ASSERT_TRUE(c);
      ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
    }
    // The stop must return 0 before Stored(0) is read, because the callers read and rewrite the
    // stored world only while no server runs.
    ASSERT_EQ(server.Signal(SIGTERM), 0);
  }
  // A use of type 40 aimed at map item mapItem, with iIndex left at its default. The portal and
  // lever tests use it; the key and herb tests also set iIndex to an inventory slot.
  static clsPktuseItem Hand_On(std::int32_t mapItem) {
    clsPktuseItem use;
    use.UseType(40);
    use.iIndex2(mapItem);
    return use;
  }
};

TEST_F(ItemUseStagesE2E, TheDemoPortalCarriesACharacterWithinItsLevelRange) {
  ASSERT_NO_FATAL_FAILURE(Make_Hero());
  const PlayerRecord hero = Stored(0);
  const int x = hero.Xpos, y = hero.Ypos;
  // The stone lies one cell east of Hero. Data1 and Data2 are the target cell: with Hero at (100,
  // 100), the target is (104, 104).
  ItemRecord portal = Laid(kPortalStone, x + 1, y);
  portal.Data1 = static_cast<std::int16_t>(x + 4);
  portal.Data2 = static_cast<std::int16_t>(y + 4);
  portal.Data3 = 1;  // levels 1 to 20
  portal.Data4 = 20;
  // The returned index is the one the use must name in iIndex2.
  const std::int32_t stone = Lay_Stored_Item(server.Folder(), kSide, portal);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  ASSERT_TRUE(Enter_World(*c, "Hero"));
  clsPktuseItem use = Hand_On(stone);
  c->Send(use);
  const Answer a = Use_Answer(*c);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.texts, std::vector<std::string>{"Warp!"});

  c->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  // The stored record shows the move only once the stop has saved him.
  const PlayerRecord after = Stored(0);
  // The cell itself, or the first free one around it.
  EXPECT_LE(std::abs(after.Xpos - (x + 4)), 1);
  EXPECT_LE(std::abs(after.Ypos - (y + 4)), 1);
}

TEST_F(ItemUseStagesE2E, TheDemoLeverSwapsBothDoorsForEveryoneWhoSeesThem) {
  StartServer();
  // Characters are created in the order given, so Hero is record 0 and Watcher record 1, which the
  // next assert checks.
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bob"}, {"Hero", "Watcher"})) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord hero = Stored(0);
  PlayerRecord watcher = Stored(1);
  ASSERT_EQ(watcher.Name.Trimmed(), "Watcher");
  const int x = hero.Xpos, y = hero.Ypos;
  // Watcher stands two cells south of Hero, close to both doors at (x+2, y) and (x+2, y+1).
  watcher.Xpos = static_cast<std::int16_t>(x);
  watcher.Ypos = static_cast<std::int16_t>(y + 2);
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 1, watcher));
  ItemRecord lever = Laid(kLever, x + 1, y);
  // The lever and both doors carry the same TriggerID, which ties the pull to the two doors.
  lever.TriggerID = kLeverTrigger;
  ItemRecord closed = Laid(kWoodenDoor, x + 2, y);
  ItemRecord open = Laid(kOpenWoodenDoor, x + 2, y + 1);
  for (ItemRecord* door : {&closed, &open}) {
    door->TriggerID = kLeverTrigger;
    door->Data1 = kOpenWoodenDoor;  // its two forms
    door->Data2 = kWoodenDoor;
  }
  const std::int32_t leverIndex = Lay_Stored_Item(server.Folder(), kSide, lever);
  const std::int32_t closedIndex = Lay_Stored_Item(server.Folder(), kSide, closed);
  const std::int32_t openIndex = Lay_Stored_Item(server.Folder(), kSide, open);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto bob = Logged_On(Port(), "127.0.0.2", "Bob", false);
  ASSERT_TRUE(bob);
  ASSERT_TRUE(Enter_World(*bob, "Watcher"));
  auto alice = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(alice);
  ASSERT_TRUE(Enter_World(*alice, "Hero"));

  clsPktuseItem pull = Hand_On(leverIndex);
  alice->Send(pull);
  const Answer a = Use_Answer(*alice);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.texts, std::vector<std::string>{"Use item successful."});

  // The watcher is shown each door again in its other form (after the forms
  // his own view showed him before).
  const std::map<std::int32_t, std::int16_t> swapped{{closedIndex, kOpenWoodenDoor}, {openIndex, kWoodenDoor}};
  // Each id 19 message for one of the two doors overwrites that door's entry. The forms from Bob's
  // first view (closed 26, open 27) are replaced by later ones, and the loop ends once they read
  // closed 27 and open 26, or when Bob's connection runs dry.
  std::map<std::int32_t, std::int16_t> shown;
  while (shown != swapped) {
    auto in = bob->Receive();
    if (!in) break;
    if (in->id != 19) continue;
    const auto l = in->As<clsPktItemLocation>();
    if (l.Index() == closedIndex || l.Index() == openIndex) shown[l.Index()] = l.ItemID();
  }
  EXPECT_EQ(shown, swapped);

  alice->Disconnect();
  bob->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

TEST_F(ItemUseStagesE2E, TheDemoKeyLocksAndUnlocksADoorStandingOnTheMap) {
  ASSERT_NO_FATAL_FAILURE(Make_Hero());
  PlayerRecord hero = Stored(0);
  hero.Inventory[20] = ItemRecord{};
  hero.Inventory[20].ItemID = kIronKey;
  hero.Inventory[20].Quantity = 1;
  // Data1 and Data2 equal the door's values set below, 12 and 34.
  hero.Inventory[20].Data1 = 12;  // the key's code fits the door's
  hero.Inventory[20].Data2 = 34;
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  ItemRecord door = Laid(kWoodenDoor, hero.Xpos + 1, hero.Ypos);
  door.Data1 = 12;
  door.Data2 = 34;
  const std::int32_t doorIndex = Lay_Stored_Item(server.Folder(), kSide, door);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  ASSERT_TRUE(Enter_World(*c, "Hero"));
  // iIndex is the key's inventory slot 20, and iIndex2 the door's map index.
  clsPktuseItem use;
  use.iIndex(20);
  use.UseType(10);
  use.iIndex2(doorIndex);
  c->Send(use);
  const Answer first = Use_Answer(*c);
  EXPECT_EQ(first.result, 1);
  EXPECT_EQ(first.texts, std::vector<std::string>{"You lock Wooden Door"});

  AdvanceClock(1);  // one use every 0.9 seconds
  // The same packet again: the door locked by the first use is now unlocked.
  c->Send(use);
  const Answer second = Use_Answer(*c);
  EXPECT_EQ(second.result, 1);
  EXPECT_EQ(second.texts, std::vector<std::string>{"You unlock Wooden Door"});

  c->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

TEST_F(ItemUseStagesE2E, AHerbOnOneselfGivesFirstAidAndADaggerHasNoUseOnAPlayer) {
  ASSERT_NO_FATAL_FAILURE(Make_Hero());
  PlayerRecord hero = Stored(0);
  for (const auto& [slot, id] : {std::pair{20, kDagger}, std::pair{21, kHealingHerb}}) {
    hero.Inventory[slot] = ItemRecord{};
    hero.Inventory[slot].ItemID = id;
    hero.Inventory[slot].Quantity = 1;
  }
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  ASSERT_TRUE(Enter_World(*c, "Hero"));
  clsPktuseItem dagger;
  dagger.iIndex(20);
  dagger.UseType(70);
  // Hero is the world's first character, so the target slot 1 is Hero himself.
  dagger.iIndex2(kFirstSlot);
  c->Send(dagger);
  const Answer refused = Use_Answer(*c);
  EXPECT_EQ(refused.result, 2);
  EXPECT_EQ(refused.texts, std::vector<std::string>{"Use item failed. Use not defined."});

  AdvanceClock(1);  // one use every 0.9 seconds
  clsPktuseItem herb;
  herb.iIndex(21);
  herb.UseType(70);
  herb.iIndex2(kFirstSlot);
  c->Send(herb);
  const Answer aid = Use_Answer(*c);
  EXPECT_EQ(aid.result, 1);
  ASSERT_FALSE(aid.texts.empty());
  // rfind at position 0 tests only the prefix, since the healed amount is left open.
  EXPECT_EQ(aid.texts.front().rfind("You perform first aid on yourself for ", 0), 0u) << aid.texts.front();
  EXPECT_EQ(aid.texts.back(), "Use item successful.");

  c->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(Stored(0).Inventory[21].ItemID, 0) << "the herb is used up";
}

}  // namespace
