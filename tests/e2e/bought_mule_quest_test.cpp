// Bought mules and quest NPCs on the real server: a player buys a mule, finds
// it in his tame list and hands it a stack; then he gives the demo world's
// Old Fletcher the exact stack of arrows its quest wants and gets the bow,
// shown whole with the bonus fields the quest wrote on it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "players/player_record.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kSide = 501;  // the demo world's MAPSIZE 500
constexpr int kHeroX = 100, kHeroY = 100;
constexpr std::int16_t kGoldCoin = 1;
constexpr std::int16_t kShortBow = 5;
constexpr std::int16_t kArrow = 6;
constexpr std::int16_t kBread = 14;
constexpr std::int16_t kMule = 41;
constexpr std::int16_t kFletcher = 42;
constexpr int kArrowSlot = 49, kBreadSlot = 48, kGoldSlot = 50;

using Incoming = ProtocolClient::Incoming;

class BoughtMuleQuestE2E : public ServerTest {
 protected:
  // Reads until a message satisfies want, keeping what came; nullopt when
  // nothing came in time.
  static std::optional<Incoming> Until(ProtocolClient& c, const std::function<bool(const Incoming&)>& want,
                                       std::vector<Incoming>* seen = nullptr) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end) {
      auto in = c.Receive();
      if (!in) return std::nullopt;
      if (seen) seen->push_back(*in);
      if (want(*in)) return in;
    }
    return std::nullopt;
  }
  static std::function<bool(const Incoming&)> Said(const std::string& text) {
    return [=](const Incoming& in) { return in.id == 41 && RTrimBlanks(in.text) == text; };
  }
  static std::function<bool(const Incoming&)> Slot_Sent(std::int16_t itemID, int spot) {
    return [=](const Incoming& in) {
      return in.id == 19 && in.As<clsPktItemLocation>().ItemID() == itemID && in.As<clsPktItemLocation>().spot() == spot;
    };
  }
  // The slot of the first monster of that kind the messages show; 0 when none.
  static int Monster_Slot(const std::vector<Incoming>& seen, std::int16_t kind) {
    for (const auto& in : seen) {
      if (in.id == 72 && in.As<clsPktMonsterLocation>().MonsterID() == kind) return in.As<clsPktMonsterLocation>().pIndex();
    }
    return 0;
  }
  static void Give(ProtocolClient& c, int slot, int to) {
    clsPktMoveItem m;
    m.MoveType(4);
    m.iIndex(slot);
    m.Xpos(kHeroX);
    m.Ypos(kHeroY);
    m.pIndex(static_cast<std::int16_t>(to));
    c.Send(m);
  }
  // A stopped server's stored hero at (kHeroX, kHeroY) with the pack given,
  // on level ground with the fletcher's spawn point beside him.
  void Store_Hero(const std::vector<std::pair<int, ItemRecord>>& pack) {
    PlayerRecord hero;
    ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
    hero.Xpos = kHeroX;
    hero.Ypos = kHeroY;
    for (const auto& [slot, item] : pack) hero.Inventory[slot] = item;
    ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
    Level_Stored_Ground(server.Folder(), kSide, kHeroX, kHeroY, kHeroX - 3, kHeroY - 3, kHeroX + 3, kHeroY + 3);
    Store_Spawn_Point(server.Folder(), kFletcher, kHeroX + 1, kHeroY, 1, 1);
  }
  static ItemRecord Stack(std::int16_t id, std::int32_t qty) {
    ItemRecord r;
    r.ItemID = id;
    r.Quantity = qty;
    return r;
  }
  // Waits for the fletcher to be shown; its slot, or 0.
  static int Fletcher(ProtocolClient& c, std::vector<Incoming>& seen) {
    if (Monster_Slot(seen, kFletcher) == 0) {
      Until(c, [](const Incoming& in) { return in.id == 72 && in.As<clsPktMonsterLocation>().MonsterID() == kFletcher; },
            &seen);
    }
    return Monster_Slot(seen, kFletcher);
  }
};

TEST_F(BoughtMuleQuestE2E, AQuestRewardArrivesWholeWithTheBonusFieldsItsQuestWrote) {
  StartServer();
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Store_Hero({{kArrowSlot, Stack(kArrow, 20)}});
  // The demo fletcher's quest with Data written on its bow: a skill number
  // past the 50 that the common item sender lets through, a bonus and a spell.
  server.UseDemoContent();
  std::string monsters = server.Folder().Read("monster.ini");
  const std::string give = "QUESTGIVEITEM0=Short Bow\n";
  const std::size_t at = monsters.find(give);
  ASSERT_NE(at, std::string::npos);
  monsters.insert(at + give.size(), "QUESTGIVEDATA1-0=60\nQUESTGIVEDATA2-0=-12\nQUESTGIVEDATA3-0=9\n");
  server.Folder().Write("monster.ini", monsters);
  server.Folder().Write("world.ini", server.Folder().Read("world.ini") + "\nMONSTERSPAWNPROCESSSECONDS=1\n");
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << Output();

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  std::vector<Incoming> seen;
  ASSERT_TRUE(Enter_World(*c, "Hero", &seen));
  const int fletcher = Fletcher(*c, seen);
  ASSERT_GE(fletcher, 100) << Output();
  Give(*c, kArrowSlot, fletcher);
  const auto bow = Until(*c, Slot_Sent(kShortBow, 2));
  ASSERT_TRUE(bow) << Output();
  const auto& m = bow->As<clsPktItemLocation>();
  EXPECT_EQ(m.Quality(), 100) << "a reward arrives whole, as starter items do";
  EXPECT_EQ(m.Quantity(), 1);
  EXPECT_EQ(m.SkillBonusID(), 60);
  EXPECT_EQ(m.SkillBonusValue(), -12);
  EXPECT_EQ(m.SpellID(), 9);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

TEST_F(BoughtMuleQuestE2E, APlayerBuysAMuleLoadsItAndFinishesAQuest) {
  StartServer();
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord hero;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
  hero.Xpos = kHeroX;
  hero.Ypos = kHeroY;
  const struct {
    int slot;
    std::int16_t id;
    std::int32_t qty;
  } pack[] = {{kGoldSlot, kGoldCoin, 1500}, {kArrowSlot, kArrow, 20}, {kBreadSlot, kBread, 5}};
  for (const auto& p : pack) {
    hero.Inventory[p.slot] = ItemRecord{};
    hero.Inventory[p.slot].ItemID = p.id;
    hero.Inventory[p.slot].Quantity = p.qty;
  }
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  Level_Stored_Ground(server.Folder(), kSide, kHeroX, kHeroY, kHeroX - 3, kHeroY - 3, kHeroX + 3, kHeroY + 3);
  Store_Spawn_Point(server.Folder(), kFletcher, kHeroX + 1, kHeroY, 1, 1);
  StartServer("MONSTERSPAWNPROCESSSECONDS=1");

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  std::vector<Incoming> seen;
  ASSERT_TRUE(Enter_World(*c, "Hero", &seen));

  c->SendText("/mulebuy");
  ASSERT_TRUE(Until(*c, Said("You buy a mule for 1000 gold."), &seen)) << Output();
  if (Monster_Slot(seen, kMule) == 0) Until(*c, [](const Incoming& in) { return in.id == 72 && in.As<clsPktMonsterLocation>().MonsterID() == kMule; }, &seen);
  const int mule = Monster_Slot(seen, kMule);
  ASSERT_GE(mule, 100) << Output();
  AdvanceClock(1);
  c->SendText("/tamelist");
  const auto list = Until(*c, [](const Incoming& in) { return in.id == 41 && in.text.rfind("Tamed list: ", 0) == 0; });
  ASSERT_TRUE(list) << Output();
  EXPECT_EQ(list->text.rfind("Tamed list: Pack Mule-", 0), 0u) << list->text;
  EXPECT_NE(list->text.find(" Total=1"), std::string::npos) << list->text;

  Give(*c, kBreadSlot, mule);
  const auto taken = Until(*c, Slot_Sent(kBread, 3));
  ASSERT_TRUE(taken) << Output();
  EXPECT_EQ(taken->As<clsPktItemLocation>().Index(), kBreadSlot);

  // The fletcher stands by once the spawn pass has run.
  if (Monster_Slot(seen, kFletcher) == 0) {
    Until(*c, [](const Incoming& in) { return in.id == 72 && in.As<clsPktMonsterLocation>().MonsterID() == kFletcher; }, &seen);
  }
  const int fletcher = Monster_Slot(seen, kFletcher);
  ASSERT_GE(fletcher, 100) << Output();
  std::vector<Incoming> got;
  Give(*c, kArrowSlot, fletcher);
  ASSERT_TRUE(Until(*c, Said("Old Fletcher gives you 1 Short Bow"), &got)) << Output();
  bool bowShown = false, arrowsGone = false, thanked = false;
  for (const auto& in : got) {
    bowShown |= Slot_Sent(kShortBow, 2)(in);
    arrowsGone |= Slot_Sent(kArrow, 3)(in) && in.As<clsPktItemLocation>().Index() == kArrowSlot;
    thanked |= Said("Fine shafts. Take this bow for your trouble.")(in);
  }
  EXPECT_TRUE(bowShown);
  EXPECT_TRUE(arrowsGone);
  EXPECT_TRUE(thanked);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
