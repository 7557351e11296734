// Items moved between two characters and the map, one character leaving the
// world, then the server killed: at any moment of that, after the restart
// every item is held exactly once, as the last completed save left it. A
// character who left waits for the world save, which writes him with the
// world in one commit, so a kill can neither duplicate nor lose what moved.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "players/player_record.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/trade_messages.h"
#include "testkit/item_requests.h"
#include "testkit/server_process.h"
#include "testkit/stored_items.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kSide = 200;              // a small world: quick to start and to save
constexpr std::int16_t kGoldCoin = 1;   // ITEM=1 of content/item.ini, stackable money
constexpr std::int16_t kArrow = 6;      // ITEM=6, stackable
constexpr int kPackSlot = 50;           // free on a new character
constexpr std::int32_t kGiven = 40;     // Hero's coins in that slot
constexpr std::int32_t kTraded = 10;    // Near's arrows in that slot
constexpr std::int32_t kLying = 15;     // coins on the map beside Hero
constexpr int kHeroX = 100, kNearX = 101, kY = 100;

// The 41 stores of a world save without SIMRULES (the spawn list, the tames,
// the market's counters, the guilds, the races and the message stores among
// them), then player.dat's record writes: step 0 comes before the journal,
// 1..42 before each switch (42: player.dat), 43 before the journal is
// removed. A live trader adds its stock's file among the stores; every step
// from 1 on still ends in the new state.
constexpr int kPlayerDatStep = 42;
constexpr int kJournalRemovalStep = 43;

using Incoming = ProtocolClient::Incoming;
using Want = std::function<bool(const Incoming&)>;

// Reads until a message satisfies want; nullopt when none came within 10 s,
// however much else came meanwhile.
std::optional<Incoming> Until(ProtocolClient& c, const Want& want) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    auto in = c.Receive();
    if (!in) break;
    if (want(*in)) return in;
  }
  return std::nullopt;
}

Want TradeLine(int action, std::int16_t itemID = 0) {
  return [=](const Incoming& in) {
    return in.id == 75 && in.As<clsPktSecureTrade>().Action() == action && in.As<clsPktSecureTrade>().ItemID() == itemID;
  };
}

void Trade(ProtocolClient& c, int action, int slot = 0, std::int32_t qty = 0) {
  clsPktSecureTrade m;
  m.Action(static_cast<std::uint8_t>(action));
  m.CarryIndex(static_cast<std::uint8_t>(slot));
  m.Qty(qty);
  c.Send(m);
}

// Where the coins and arrows are, as the stores on disk hold them.
struct Holdings {
  std::int64_t heroCoins = 0, nearCoins = 0, mapCoins = 0, heroArrows = 0, nearArrows = 0;
  bool operator==(const Holdings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Holdings& h) {
  return out << "Hero " << h.heroCoins << " coins " << h.heroArrows << " arrows, Near " << h.nearCoins << " coins "
             << h.nearArrows << " arrows, map " << h.mapCoins << " coins";
}


Holdings Stored_Holdings(const TempFolder& folder) {
  PlayerRecord hero, near;
  EXPECT_TRUE(Read_Stored_Player(folder, 0, hero));
  EXPECT_TRUE(Read_Stored_Player(folder, 1, near));
  return {Pack_Holds(hero, kGoldCoin), Pack_Holds(near, kGoldCoin), Stored_Pool_Quantity(folder, kGoldCoin),
          Pack_Holds(hero, kArrow), Pack_Holds(near, kArrow)};
}

enum class Move { Give, Drop, PickUp, SecureTrade };

// What the move does to the holdings.
Holdings After(Move move, Holdings h) {
  switch (move) {
    case Move::Give: h.heroCoins -= kGiven, h.nearCoins += kGiven; break;
    case Move::Drop: h.heroCoins -= kGiven, h.mapCoins += kGiven; break;
    case Move::PickUp: h.heroCoins += kLying, h.mapCoins -= kLying; break;
    case Move::SecureTrade:
      h.heroCoins -= kGiven, h.nearCoins += kGiven, h.nearArrows -= kTraded, h.heroArrows += kTraded;
      break;
  }
  return h;
}

// How the server ends after the move and the leave.
struct Moment {
  std::string name;
  int killAtSaveStep = -1;  // a save killed at that step; -1: no save
  bool saveFirst = false;   // a whole save, then the kill
  bool cleanStop = false;   // SIGTERM instead of a kill
  bool keepsMove() const { return killAtSaveStep >= 1 || saveFirst || cleanStop; }
};

const std::vector<Moment> kMoments = {
    {"killed with no save since the leave"},
    {"killed before the save's journal", 0},
    {"killed before the save's first switch", 1},
    {"killed in the middle of the save's switches", 13},
    {"killed before player.dat's record writes", kPlayerDatStep},
    {"killed before the journal is removed", kJournalRemovalStep},
    {"killed after a whole save", -1, true},
    {"stopped cleanly", -1, false, true},
};

class CrashSnapshotE2E : public ::testing::Test {
 protected:
  // Hero and Near side by side, Hero with coins, Near with arrows, and coins
  // lying beside Hero, in a stopped server's data folder; made once.
  static void SetUpTestSuite() {
    base_ = new ServerProcess();
    base_->UseDemoContent();
    base_->Folder().Write("world.ini",
                          base_->Folder().Read("world.ini") + "\nMAPSIZE=" + std::to_string(kSide) + "\n");
    ASSERT_TRUE(base_->StartReady({"--yes", "--seed", "7"}, std::chrono::seconds(60))) << base_->Output();
    ASSERT_TRUE(Create_Characters(base_->Port(), {"Alice", "Bob"}, {"Hero", "Near"})) << base_->Output();
    ASSERT_EQ(base_->Signal(SIGTERM), 0) << base_->Output();
    const TempFolder& folder = base_->Folder();
    ASSERT_TRUE(Place_Stored_Players(folder, {{kHeroX, kY}, {kNearX, kY}}));
    for (const auto& [record, itemID, quantity] :
         {std::tuple{0, kGoldCoin, kGiven}, std::tuple{1, kArrow, kTraded}}) {
      PlayerRecord p;
      ASSERT_TRUE(Read_Stored_Player(folder, static_cast<std::size_t>(record), p));
      p.Inventory.at(kPackSlot) = ItemRecord{};
      p.Inventory.at(kPackSlot).ItemID = itemID;
      p.Inventory.at(kPackSlot).Quantity = quantity;
      p.AcceptSecureTrade = -1;  // both have turned secure trade on
      ASSERT_TRUE(Write_Stored_Player(folder, static_cast<std::size_t>(record), p));
    }
    lying_ = Lay_Stored_Item(folder, kSide, kGoldCoin, kHeroX, kY + 1, kLying);
    ::unlink(folder.File("server.lock").c_str());
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }

  // One round: a server on a copy of the base folder; the move, the leaver
  // leaves, the moment comes; then a restart on what it left. The holdings
  // the restart found, and before them the base's.
  void Round(Move move, bool giverLeaves, const Moment& moment) {
    SCOPED_TRACE(moment.name + (giverLeaves ? ", the giver left" : ", the receiver left"));
    ServerProcess server;
    std::filesystem::copy(base_->Folder().Path(), server.Folder().Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const Holdings before = Stored_Holdings(server.Folder());
    if (moment.killAtSaveStep >= 0) server.SetEnv("TARROWMERE_KILL_AT_SAVE_STEP", std::to_string(moment.killAtSaveStep));
    ASSERT_TRUE(server.StartReady({"--yes"}, std::chrono::seconds(30))) << server.Output();

    auto clients = Enter_Characters(server.Port(), {"Alice", "Bob"}, {"Hero", "Near"});
    ASSERT_EQ(clients.size(), 2u) << server.Output();
    ASSERT_NO_FATAL_FAILURE(Make(move, *clients[0], *clients[1])) << server.Output();

    // Hero gives in every move; Near receives in a give and a trade.
    const std::size_t leaver = giverLeaves ? 0 : 1;
    clients[leaver].reset();
    ASSERT_TRUE(Left(server, leaver == 0 ? "Alice" : "Bob", leaver)) << server.Output();

    if (moment.cleanStop) {
      ASSERT_EQ(server.Signal(SIGTERM), 0) << server.Output();
    } else if (moment.saveFirst) {
      server.Command("save");
      ASSERT_TRUE(server.WaitForOutput("NOTE: online players : ")) << server.Output();
      ASSERT_EQ(server.Signal(SIGKILL), 128 + SIGKILL);
    } else if (moment.killAtSaveStep >= 0) {
      server.Command("save");
      ASSERT_EQ(server.WaitForExit(std::chrono::seconds(20)), 128 + SIGKILL) << server.Output();
    } else {
      ASSERT_EQ(server.Signal(SIGKILL), 128 + SIGKILL);
    }
    clients.clear();

    ServerProcess restart;
    ASSERT_TRUE(restart.StartReady({"--dir", server.Folder().Path(), "--yes"}, std::chrono::seconds(30)))
        << restart.Output();
    restart.Signal(SIGKILL);
    const Holdings expected = moment.keepsMove() ? After(move, before) : before;
    EXPECT_EQ(Stored_Holdings(server.Folder()), expected) << restart.Output();
  }

  void Make(Move move, ProtocolClient& hero, ProtocolClient& near) {
    switch (move) {
      case Move::Give: {
        const auto figure = Until(hero, [](const Incoming& in) {
          return in.id == 17 && RTrimBlanks(in.As<clsPktPlayerLocation>().Name()) == "Near";
        });
        ASSERT_TRUE(figure) << "Hero sees Near";
        const auto nearSlot = static_cast<std::int16_t>(figure->As<clsPktPlayerLocation>().Index());
        Send_Move_Item(hero, 4, kPackSlot, kNearX, kY, nearSlot);
        ASSERT_TRUE(Until(hero, Item_Location(kGoldCoin, 3)));
        ASSERT_TRUE(Until(near, Item_Location(kGoldCoin, 2)));
        return;
      }
      case Move::Drop:
        Send_Move_Item(hero, 3, kPackSlot, kHeroX - 1, kY);
        ASSERT_TRUE(Until(hero, Item_Location(kGoldCoin, 3)));
        return;
      case Move::PickUp:
        Send_Move_Item(hero, 2, lying_);
        ASSERT_TRUE(Until(hero, Item_Location(kGoldCoin, 2)));
        return;
      case Move::SecureTrade: {
        clsPktStartSecureTrade ask;
        ask.Name("near                ");
        hero.Send(ask);
        ASSERT_TRUE(Until(near, [](const Incoming& in) { return in.id == 76; }));
        Trade(hero, 10, kPackSlot, kGiven);
        ASSERT_TRUE(Until(near, TradeLine(20, kGoldCoin)));
        Trade(near, 10, kPackSlot, kTraded);
        ASSERT_TRUE(Until(hero, TradeLine(20, kArrow)));
        Trade(near, 1);
        ASSERT_TRUE(Until(hero, TradeLine(1)));
        Trade(hero, 1);
        ASSERT_TRUE(Until(hero, TradeLine(2)));
        ASSERT_TRUE(Until(near, TradeLine(2)));
        return;
      }
    }
  }

  // The leave has been dealt with once the account logs on again.
  static bool Left(ServerProcess& server, const std::string& account, std::size_t i) {
    for (int tries = 0; tries < 100; ++tries) {
      if (Logged_On(server.Port(), "127.0.0." + std::to_string(i + 1), account, false)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  void Rounds(Move move, bool bothLeave) {
    for (std::size_t m = 0; m < kMoments.size(); ++m) {
      Round(move, !bothLeave || m % 2 == 0, kMoments[m]);
      if (HasFatalFailure()) return;
    }
  }

  static ServerProcess* base_;
  static std::int32_t lying_;
};

ServerProcess* CrashSnapshotE2E::base_ = nullptr;
std::int32_t CrashSnapshotE2E::lying_ = 0;

TEST_F(CrashSnapshotE2E, AGiveThenALeaveThenAKill) { Rounds(Move::Give, true); }
TEST_F(CrashSnapshotE2E, ADropThenALeaveThenAKill) { Rounds(Move::Drop, false); }
TEST_F(CrashSnapshotE2E, APickUpThenALeaveThenAKill) { Rounds(Move::PickUp, false); }
TEST_F(CrashSnapshotE2E, ASecureTradeThenALeaveThenAKill) { Rounds(Move::SecureTrade, true); }

}  // namespace
