// Every store goes into the world save's one journaled commit, from every save,
// and the console's `load` gives back one whole save. A character hands
// potions to a race monster (kept in monsterrace.dat, beside his record in
// player.dat); whether a console save, the stop's save or the hourly save is
// cut by a kill, the restart finds the potions in one place, once. And a
// `load` after a drop, a save and a pick-up takes the players out of the world
// and puts back the map, the characters and the race monsters of that save.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "base/record_fields.h"
#include "npcs/race_images.h"
#include "platform/save_journal.h"
#include "players/player_record.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "shell/startup.h"
#include "testkit/item_requests.h"
#include "testkit/server_process.h"
#include "testkit/stored_items.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"
#include "world/stores/world_state_image.h"
#include "world/stores/world_store_names.h"

namespace {

constexpr int kSide = 200;                 // a small world: quick to start and to save
constexpr std::int16_t kGoldCoin = 1;      // ITEM=1 of content/item.ini, stackable money
constexpr std::int16_t kArrow = 6;         // ITEM=6, stackable
constexpr std::int16_t kLifePotion = 63;   // ITEM=63, a minor life potion: race monsters take it
constexpr std::int16_t kElder = 9;         // MONSTER=9, the Village Elder, who never fights
constexpr int kPotionSlot = 50, kCoinSlot = 49, kArrowSlot = 48;  // free on a new character
constexpr std::int32_t kPotions = 5, kCoins = 40, kArrows = 3, kLying = 15;
constexpr int kHeroX = 100, kElderX = 101, kY = 100;

using Incoming = ProtocolClient::Incoming;
using Want = std::function<bool(const Incoming&)>;

// Reads until a message satisfies want; nullopt when none came within 10 s.
std::optional<Incoming> Until(ProtocolClient& c, const Want& want) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    auto in = c.Receive();
    if (!in) break;
    if (want(*in)) return in;
  }
  return std::nullopt;
}

Want Text(const std::string& text) {
  return [=](const Incoming& in) { return in.text == text; };
}


std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Where the potions, coins and arrows are, as the stores on disk hold them.
struct Holdings {
  std::int64_t heroPotions = 0, elderPotions = 0, raceMonsters = 0;
  std::int64_t heroCoins = 0, mapCoins = 0, heroArrows = 0, mapArrows = 0;
  bool operator==(const Holdings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Holdings& h) {
  return out << "Hero " << h.heroPotions << " potions " << h.heroCoins << " coins " << h.heroArrows
             << " arrows; race monsters " << h.raceMonsters << " with " << h.elderPotions << " potions; map "
             << h.mapCoins << " coins " << h.mapArrows << " arrows";
}

Holdings Stored_Holdings(const TempFolder& folder) {
  Holdings h;
  PlayerRecord hero;
  EXPECT_TRUE(Read_Stored_Player(folder, 0, hero));
  h.heroPotions = Pack_Holds(hero, kLifePotion);
  h.heroCoins = Pack_Holds(hero, kGoldCoin);
  h.heroArrows = Pack_Holds(hero, kArrow);
  for (const MonsterRaceRecord& r : Read_Monster_Race_Image(Bytes(folder.Read("monsterrace.dat")))) {
    h.elderPotions += r.LifePotions;
    ++h.raceMonsters;
  }
  h.mapCoins = Stored_Pool_Quantity(folder, kGoldCoin);
  h.mapArrows = Stored_Pool_Quantity(folder, kArrow);
  return h;
}

Holdings After_Gift(Holdings h) {
  h.heroPotions -= kPotions;
  h.elderPotions += kPotions;
  return h;
}

// Seconds from now until the local clock next reads minute 1 and 30 seconds,
// when the hourly save is due; never less than 5, so the server's own clock
// (the same wall clock) cannot pass it first.
int Seconds_To_Hourly_Save() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  const int into = local.tm_min * 60 + local.tm_sec;
  int wait = (90 - into + 3600) % 3600;
  if (wait < 5) wait += 3600;
  return wait;
}

class StoreCommitE2E : public ::testing::Test {
 protected:
  // Hero beside a Village Elder of no race (kept in monsterrace.dat), with
  // minor life potions, coins and arrows in his pack and coins lying at his
  // feet; the game clock at midnight, so no game-clock save falls within the
  // game hours a test lets pass. Made once, in a stopped server's folder.
  static void SetUpTestSuite() {
    base_ = new ServerProcess();
    base_->UseDemoContent();
    base_->Folder().Write("world.ini",
                          base_->Folder().Read("world.ini") + "\nMAPSIZE=" + std::to_string(kSide) + "\n");
    ASSERT_TRUE(base_->StartReady({"--yes", "--seed", "7"}, std::chrono::seconds(60))) << base_->Output();
    ASSERT_TRUE(Create_Characters(base_->Port(), {"Alice"}, {"Hero"})) << base_->Output();
    ASSERT_EQ(base_->Signal(SIGTERM), 0) << base_->Output();
    const TempFolder& folder = base_->Folder();
    ASSERT_TRUE(Place_Stored_Players(folder, {{kHeroX, kY}}));
    PlayerRecord hero;
    ASSERT_TRUE(Read_Stored_Player(folder, 0, hero));
    for (const auto& [slot, itemID, quantity] : {std::tuple{kPotionSlot, kLifePotion, kPotions},
                                                 std::tuple{kCoinSlot, kGoldCoin, kCoins},
                                                 std::tuple{kArrowSlot, kArrow, kArrows}}) {
      hero.Inventory.at(slot) = ItemRecord{};
      hero.Inventory.at(slot).ItemID = itemID;
      hero.Inventory.at(slot).Quantity = quantity;
    }
    ASSERT_TRUE(Write_Stored_Player(folder, 0, hero));
    lying_ = Lay_Stored_Item(folder, kSide, kGoldCoin, kHeroX, kY + 1, kLying);

    MonsterRaceRecord elder;
    elder.MonsterNo = kElder;
    elder.Xpos = elder.HomeX = kElderX;
    elder.Ypos = elder.HomeY = kY;
    const std::vector<std::uint8_t> races = Monster_Race_Image({elder});
    folder.Write("monsterrace.dat", std::string(races.begin(), races.end()));

    std::vector<std::uint8_t> world = Bytes(folder.Read("world.dat"));
    ASSERT_EQ(world.size(), 4 + kWorldStateRecordSize);
    WorldStateRecord state;
    ByteReader in(std::span<const std::uint8_t>(world).subspan(4));
    ReadRecord(in, state);
    state.Hour = 0;
    state.Minute = 0;
    state.Seconds = 0;
    ByteWriter out;
    out.I32(kSide);
    WriteRecord(out, state);
    world = out.Take();
    folder.Write("world.dat", std::string(world.begin(), world.end()));
    ::unlink(folder.File("server.lock").c_str());
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }

  // A server on a copy of the base folder.
  static void Copy_Base(ServerProcess& server) {
    std::filesystem::copy(base_->Folder().Path(), server.Folder().Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

  // Hero enters; the elder's slot, found in the view the entry sends.
  static std::unique_ptr<ProtocolClient> Enter_Hero(ServerProcess& server, std::int16_t& elderSlot) {
    auto hero = Logged_On(server.Port(), "127.0.0.1", "Alice", false);
    if (!hero) return nullptr;
    std::vector<Incoming> seen;
    if (!Enter_World(*hero, "Hero", &seen)) return nullptr;
    const auto isElder = [](const Incoming& in) {
      return in.id == 72 && in.As<clsPktMonsterLocation>().MonsterID() == kElder;
    };
    std::optional<Incoming> elder;
    for (const Incoming& in : seen) {
      if (isElder(in)) elder = in;
    }
    if (!elder) elder = Until(*hero, isElder);
    if (!elder) return nullptr;
    elderSlot = elder->As<clsPktMonsterLocation>().pIndex();
    return hero;
  }

  static void Give_Potions(ProtocolClient& hero, std::int16_t elderSlot) {
    Send_Move_Item(hero, 4, kPotionSlot, kElderX, kY, elderSlot);
    EXPECT_TRUE(Until(hero, Text("You give Village Elder the item.")));
  }

  // What a restart finds in the folder the server left.
  static Holdings After_Restart(ServerProcess& server) {
    ServerProcess restart;
    EXPECT_TRUE(restart.StartReady({"--dir", server.Folder().Path(), "--yes"}, std::chrono::seconds(30)))
        << restart.Output();
    restart.Signal(SIGKILL);
    return Stored_Holdings(server.Folder());
  }

  static ServerProcess* base_;
  static std::int32_t lying_;
};

ServerProcess* StoreCommitE2E::base_ = nullptr;
std::int32_t StoreCommitE2E::lying_ = 0;

TEST_F(StoreCommitE2E, AGiftToARaceMonsterOutlivesAKillAfterAConsoleSaveOrAStop) {
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "the stop killed right after \"World saved\"" : "a console save, then a kill");
    ServerProcess server;
    Copy_Base(server);
    const Holdings before = Stored_Holdings(server.Folder());
    ASSERT_EQ(before.raceMonsters, 1);
    ASSERT_TRUE(server.StartReady({"--yes"}, std::chrono::seconds(30))) << server.Output();
    std::int16_t elder = 0;
    auto hero = Enter_Hero(server, elder);
    ASSERT_TRUE(hero) << server.Output();
    Give_Potions(*hero, elder);
    server.Command(stop ? "exit" : "save");
    ASSERT_TRUE(server.WaitForOutput("World saved")) << server.Output();
    // The stop may be through already; a kill that finds it running ends it here.
    const int status = server.Signal(SIGKILL);
    EXPECT_TRUE(status == 128 + SIGKILL || (stop && status == 0)) << status;
    hero.reset();
    EXPECT_EQ(After_Restart(server), After_Gift(before));
  }
}

TEST_F(StoreCommitE2E, AGiftToARaceMonsterIsInOnePlaceWhereverAKillCutsTheHourlySave) {
  // One round: the gift, then the hourly save killed at step (0 before its
  // journal, k before its k-th switch, one past them before the journal is
  // removed); a step past them all kills nothing. The files the journal of
  // a killed save names, in the order of their switches; none when no kill came.
  const auto cut = [&](int step) {
    SCOPED_TRACE("killed at step " + std::to_string(step) + " of the hourly save");
    std::vector<platform::JournalEntry> entries;
    ServerProcess server;
    Copy_Base(server);
    const Holdings before = Stored_Holdings(server.Folder());
    server.SetEnv("TARROWMERE_KILL_AT_SAVE_STEP", std::to_string(step));
    EXPECT_TRUE(server.StartReady({"--yes"}, std::chrono::seconds(30))) << server.Output();
    std::int16_t elder = 0;
    auto hero = Enter_Hero(server, elder);
    EXPECT_TRUE(hero) << server.Output();
    if (!hero) return entries;
    Give_Potions(*hero, elder);
    // The hourly save is switched on only now, so that none falls before the
    // gift, and comes due at minute 1 of the server's clock.
    server.Folder().Write("world.ini", server.Folder().Read("world.ini") + "\nHOURLYWORLDSAVE\n");
    server.Command("reload");
    EXPECT_TRUE(server.WaitForOutput("Reloaded settings")) << server.Output();
    server.Command("advance " + std::to_string(Seconds_To_Hourly_Save()));
    const bool whole = server.WaitForOutput("Global: World saved", std::chrono::seconds(120));
    hero.reset();
    if (whole) {
      EXPECT_EQ(server.Signal(SIGKILL), 128 + SIGKILL);
    } else {
      EXPECT_EQ(server.WaitForExit(), 128 + SIGKILL) << server.Output();
      EXPECT_NE(server.Output().find("Global: Saving world..."), std::string::npos) << "the hourly save was cut";
      if (server.Folder().Exists(kSaveJournalFile)) {
        EXPECT_TRUE(platform::ParseJournal(server.Folder().Read(kSaveJournalFile), entries));
      }
    }
    EXPECT_EQ(After_Restart(server), step == 0 ? before : After_Gift(before));
    return entries;
  };

  // The first switch's kill leaves the whole journal: where monsterrace.dat
  // and player.dat switch. Then the steps around each of them, the first
  // ones, the journal's removal and one past it; every other step lies
  // between two of these with the same files switched on either side of it
  // (the world save's own test kills it at every step).
  const std::vector<platform::JournalEntry> journal = cut(1);
  const auto at = [&](const std::string& name) {
    for (std::size_t i = 0; i < journal.size(); ++i) {
      if (journal[i].Target == name) return static_cast<int>(i) + 1;
    }
    ADD_FAILURE() << name << " is not in the commit";
    return 0;
  };
  const int races = at("monsterrace.dat"), characters = at("player.dat");
  const int steps = static_cast<int>(journal.size());
  ASSERT_GT(steps, 40) << "every store of the commit is a switch of its own";
  ASSERT_LT(races, characters);
  for (const int step : std::set<int>{0, 2, races - 1, races, races + 1, characters, characters + 1, steps + 1,
                                      steps + 2}) {
    cut(step);
    if (HasFatalFailure()) return;
  }
}

TEST_F(StoreCommitE2E, LoadTakesThePlayersOutAndBringsBackTheWholeLastSave) {
  ServerProcess server;
  Copy_Base(server);
  const Holdings base = Stored_Holdings(server.Folder());
  ASSERT_TRUE(server.StartReady({"--yes"}, std::chrono::seconds(30))) << server.Output();
  std::int16_t elder = 0;
  auto hero = Enter_Hero(server, elder);
  ASSERT_TRUE(hero) << server.Output();

  // Before the save: the coins go down beside him.
  Send_Move_Item(*hero, 3, kCoinSlot, kHeroX - 1, kY);
  ASSERT_TRUE(Until(*hero, Item_Location(kGoldCoin, 3))) << server.Output();
  server.Command("save");
  ASSERT_TRUE(server.WaitForOutput("World saved")) << server.Output();
  // After it: he picks up the coins that lay there, drops his arrows and
  // hands his potions to the elder.
  Send_Move_Item(*hero, 2, lying_);
  ASSERT_TRUE(Until(*hero, Item_Location(kGoldCoin, 2))) << server.Output();
  Send_Move_Item(*hero, 3, kArrowSlot, kHeroX - 1, kY - 1);
  ASSERT_TRUE(Until(*hero, Item_Location(kArrow, 3))) << server.Output();
  ASSERT_NO_FATAL_FAILURE(Give_Potions(*hero, elder)) << server.Output();

  server.Command("load");
  EXPECT_TRUE(Until(*hero, Text(kLoadLeaveText))) << "he is told why he leaves";
  ASSERT_TRUE(server.WaitForOutput("Load: 1 characters left the world")) << server.Output();
  hero.reset();

  // His account logs on again (the old connection is closed) and he comes
  // back to what the save held: the coins on the ground, not in his
  // pack; the arrows and the potions in his pack, the elder without them.
  hero = Enter_Hero(server, elder);
  ASSERT_TRUE(hero) << server.Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0) << server.Output();
  Holdings expected = base;
  expected.heroCoins -= kCoins;
  expected.mapCoins += kCoins;
  EXPECT_EQ(Stored_Holdings(server.Folder()), expected) << server.Output();
}

}  // namespace
