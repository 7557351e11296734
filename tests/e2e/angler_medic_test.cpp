// Item uses between players and on the water, on the real server: Hero casts
// the demo world's shore rod onto a pond beside him and cleans the trout he
// lands with his dagger; then he bandages another player, who must rest
// before the next bandage, and finds that a dagger has no use on a player.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/checked_grid.h"
#include "base/text.h"
#include "players/player_record.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/world_entry.h"
#include "world/stores/world_store_names.h"

namespace {

constexpr int kMapSize = 500;  // the demo world's MAPSIZE
constexpr int kSide = kMapSize + 1;
constexpr int kHeroX = 100, kHeroY = 100;
// Numbers of content/item.ini and content/skill.ini.
constexpr std::int16_t kDagger = 3, kTrout = 41, kBandage = 191, kShoreRod = 192, kFishFillet = 195;
constexpr std::int16_t kFishingSkill = 37, kFirstAidSkill = 43;
constexpr int kToolSlot = 20, kDaggerSlot = 21;

using Incoming = ProtocolClient::Incoming;

class AnglerMedicE2E : public ServerTest {
 protected:
  // What came in up to a use's answering event, and its result.
  struct Answer {
    std::vector<std::string> texts;
    std::vector<clsPktItemLocation> slots;
    int result = -1;
    bool Told(const std::string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }
  };
  static Answer Use_Answer(ProtocolClient& c) {
    Answer a;
    while (auto in = c.Receive()) {
      if (in->id == 41) a.texts.push_back(RTrimBlanks(in->text));
      if (in->id == 19) a.slots.push_back(in->As<clsPktItemLocation>());
      if (in->id == 33 && in->As<clsPktEvent>().EventValue() == 3) {
        a.result = in->As<clsPktEvent>().Result();
        return a;
      }
    }
    return a;
  }
  static bool Reads(ProtocolClient& c, const std::string& text) {
    while (auto in = c.Receive()) {
      if (in->id == 41 && RTrimBlanks(in->text) == text) return true;
    }
    return false;
  }
  static void Use(ProtocolClient& c, int useType, int slot, int target, int x = 0, int y = 0) {
    clsPktuseItem use;
    use.iIndex(slot);
    use.UseType(useType);
    use.iIndex2(target);
    use.Xpos(x);
    use.Ypos(y);
    c.Send(use);
  }
  // Scripts the server's game draws; the last value repeats for every later draw.
  void Draws(const std::string& values) {
    const std::string done = "Random draws scripted: " + values;
    const int before = OutputCount(done);
    server.Command("random " + values);
    ASSERT_TRUE(WaitForOutputCount(done, before + 1)) << Output();
  }
  static void Give(PlayerRecord& p, int slot, std::int16_t id, std::int32_t quantity, std::int16_t uses = 0) {
    p.Inventory[slot] = ItemRecord{};
    p.Inventory[slot].ItemID = id;
    p.Inventory[slot].Quantity = quantity;
    p.Inventory[slot].UsesLeft = uses;
  }
  static void Train(PlayerRecord& p, std::int16_t skill) {
    p.Skill.at(skill).Trained = -1;
    p.Skill.at(skill).Raised = 300;
    p.Skill.at(skill).Exp = 10000;  // far from the next raise and its notice
  }
  PlayerRecord Stored(std::size_t i) {
    PlayerRecord p;
    EXPECT_TRUE(Read_Stored_Player(server.Folder(), i, p));
    return p;
  }
  // Water of that depth on the cells x1..x2, y1..y2 of the stored surface.
  void Flood(int x1, int y1, int x2, int y2, std::uint8_t depth) {
    std::string water = server.Folder().Read("surfacewater.map");
    ASSERT_GE(water.size(), static_cast<std::size_t>(kSide) * kSide);
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) water[static_cast<std::size_t>(x + y * kSide)] = static_cast<char>(depth);
    server.Folder().Write("surfacewater.map", water);
  }
  // True when no item lies on the surface cell (a use on a square wants it bare).
  bool Bare(int x, int y) {
    CheckedGrid<std::int32_t> mapItems({0, kMapSize}, {0, kMapSize}, {0, 1});
    const std::string layer = server.Folder().Read(kItemMapFile);
    if (layer.size() != mapItems.RawBytes().size()) return false;
    std::copy(layer.begin(), layer.end(), mapItems.RawBytes().begin());
    return mapItems.at(x, y, 0) == 0;
  }
};

TEST_F(AnglerMedicE2E, HeroFishesAPondWithTheShoreRodAndCleansHisCatch) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice"}, {"Hero"})) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{kHeroX, kHeroY}}));
  PlayerRecord hero = Stored(0);
  Give(hero, kToolSlot, kShoreRod, 1, 50);
  Give(hero, kDaggerSlot, kDagger, 1);
  Train(hero, kFishingSkill);
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  // Dry ground to stand on and a shallow pond two to four cells east.
  Level_Stored_Ground(server.Folder(), kSide, kHeroX, kHeroY, kHeroX - 2, kHeroY - 2, kHeroX + 5, kHeroY + 2);
  ASSERT_NO_FATAL_FAILURE(Flood(kHeroX + 2, kHeroY - 1, kHeroX + 5, kHeroY + 1, 5));
  int castX = 0;
  for (int x = kHeroX + 2; x <= kHeroX + 4 && castX == 0; ++x)
    if (Bare(x, kHeroY)) castX = x;
  ASSERT_NE(castX, 0) << "a bare cell of the pond to cast onto";
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  ASSERT_TRUE(Enter_World(*c, "Hero"));

  // Dry land is no place to fish.
  Use(*c, 20, kToolSlot, 0, kHeroX + 1, kHeroY);
  const Answer dry = Use_Answer(*c);
  EXPECT_EQ(dry.result, 2);
  EXPECT_EQ(dry.texts, std::vector<std::string>{"Use item failed. Water not deep enough."});

  // A draw past the chance: nothing bites.
  ASSERT_NO_FATAL_FAILURE(Draws("0.99"));
  AdvanceClock(1);  // one use every 0.9 seconds
  Use(*c, 20, kToolSlot, 0, castX, kHeroY);
  const Answer missed = Use_Answer(*c);
  EXPECT_EQ(missed.result, 0);
  EXPECT_EQ(missed.texts, std::vector<std::string>{"You did not get a bite. (Hint: This area might be overfished.)"});

  // Low draws: a bite, the first fish of the shallow list, and the catch landed.
  ASSERT_NO_FATAL_FAILURE(Draws("0.1"));
  AdvanceClock(1);
  Use(*c, 20, kToolSlot, 0, castX, kHeroY);
  const Answer caught = Use_Answer(*c);
  EXPECT_EQ(caught.result, 1);
  EXPECT_TRUE(caught.Told("You caught a Trout !!!")) << testing::PrintToString(caught.texts);
  int troutSlot = 0;
  for (const clsPktItemLocation& l : caught.slots)
    if (l.spot() == 2 && l.ItemID() == kTrout) troutSlot = l.Index();
  ASSERT_GT(troutSlot, 0) << "the trout came into the pack";

  // The dagger's rule for every fish of sub-type FISH was copied for the trout.
  AdvanceClock(1);
  Use(*c, 30, kDaggerSlot, troutSlot);
  const Answer cleaned = Use_Answer(*c);
  EXPECT_EQ(cleaned.result, 1);
  EXPECT_EQ(cleaned.texts, std::vector<std::string>{"You clean the fish."});

  c->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  const PlayerRecord after = Stored(0);
  EXPECT_EQ(after.Inventory[troutSlot].ItemID, kFishFillet);
  EXPECT_EQ(after.Inventory[kToolSlot].ItemID, kShoreRod);
  EXPECT_EQ(after.Inventory[kToolSlot].UsesLeft, 48) << "one use for each cast onto the water";
}

TEST_F(AnglerMedicE2E, HeroBandagesAnotherPlayerWhoMustRestBeforeTheNext) {
  const std::vector<std::string> accounts{"Alice", "Bob"}, names{"Hero", "Patient"};
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{kHeroX, kHeroY}, {kHeroX + 1, kHeroY}}));
  Level_Stored_Ground(server.Folder(), kSide, kHeroX, kHeroY, kHeroX - 2, kHeroY - 2, kHeroX + 3, kHeroY + 2);
  PlayerRecord hero = Stored(0);
  Give(hero, kToolSlot, kBandage, 3);
  Give(hero, kDaggerSlot, kDagger, 1);
  Train(hero, kFirstAidSkill);
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  PlayerRecord patient = Stored(1);
  patient.Life = 10;
  patient.MaxLife = 100;
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 1, patient));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  const auto c = Enter_Characters(Port(), accounts, names);
  ASSERT_EQ(c.size(), 2u) << Output();
  const int target = Read_Slot_Of(*c[0], "Patient", [](const Incoming&) {});
  ASSERT_GT(target, 0) << "Hero sees the patient come in";
  ASSERT_NO_FATAL_FAILURE(Draws("0.5"));

  // A dagger names no use on a player.
  Use(*c[0], 70, kDaggerSlot, target);
  const Answer dagger = Use_Answer(*c[0]);
  EXPECT_EQ(dagger.result, 2);
  EXPECT_EQ(dagger.texts, std::vector<std::string>{"Use item failed. Use not defined."});

  // The bandage: 8 life about its rule's 8 at the middle draw.
  AdvanceClock(1);
  Use(*c[0], 70, kToolSlot, target);
  const Answer bound = Use_Answer(*c[0]);
  EXPECT_EQ(bound.result, 1);
  ASSERT_FALSE(bound.texts.empty());
  EXPECT_EQ(bound.texts.back(), "Use item successful.");
  EXPECT_TRUE(Reads(*c[1], "Hero performs first aid on you for 8 LIFE"));

  // Five upkeep passes must run before the next; one may fall in between.
  AdvanceClock(1);
  Use(*c[0], 70, kToolSlot, target);
  const Answer early = Use_Answer(*c[0]);
  EXPECT_EQ(early.result, 2);
  EXPECT_EQ(early.texts, std::vector<std::string>{"Patient is not ready to have this done yet."});

  AdvanceClock(24);
  Use(*c[0], 70, kToolSlot, target);
  const Answer again = Use_Answer(*c[0]);
  EXPECT_EQ(again.result, 1);
  EXPECT_TRUE(Reads(*c[1], "Hero performs first aid on you for 8 LIFE"));

  for (const auto& client : c) client->Disconnect();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(Stored(0).Inventory[kToolSlot].Quantity, 1) << "two of three bandages used";
  EXPECT_GE(Stored(1).Life, 26);
}

}  // namespace
