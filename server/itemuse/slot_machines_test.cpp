/*
 * Drives the slot machine through the header's functions and through modItemUse_Slot on a test
 * world. The reel and pay-table functions are checked alone. Whole spins are scripted by pushing
 * three draws into ScriptedRandom before each call. Each spin is judged by what it sends (the
 * gamble message, texts, item locations), by the hero's gold and by the machine's fields, which
 * these tests read as Data1 payout rate, Data5 bets taken, Data6 spread, Data7 winnings paid and
 * Data8 reserve.
 */
#include "itemuse/slot_machines.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/settings/settings.h"
#include "items/gold.h"
#include "items/item_pool.h"
#include "itemuse/item_use_calls.h"
#include "protocol/messages/trade_messages.h"

using view_test::Said;
using view_test::Told;

namespace {

// Item ids the fixture defines: the coin, the machine, and a rock used to turn the machine into
// something that is not a slot machine.
constexpr std::int16_t kGold = 1, kMachine = 2, kRock = 3;
// The top of the 32-bit running totals, where a total that would pass it stops.
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

// The draw that makes a reel of a plain machine (spread 0) show the symbol.
double Draw(int symbol) {
  // Lowest v of each symbol's band on a plain machine, indexed by symbol; the blank uses 0 since
  // 0..4 reads blank.
  static constexpr int kLowestV[] = {0, 40, 20, 10, 5};
  // The half puts the draw in the middle of v's step: symbol 3 gives 10.5 / 100 = 0.105, which
  // times 100 reads 10, the first value that shows 3.
  return (kLowestV[symbol] + 0.5) / 100.0;
}

// Hero at (50, 50) carries 500 gold in slot 1; the machine stands two cells
// away diagonally with a reserve of 100000.
class SlotMachineTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    ItemDef& gold = Def(kGold, "Gold Coin", ItemClassMoney);
    gold.Value = 1;
    gold.Stackable = -1;
    GoldItemID = kGold;
    Def(kMachine, "Slot Machine", ItemClassSlot);
    Def(kRock, "Rock", ItemClassNormal);
    Hero().Inventory.at(1) = Item(kGold, 500);
    Hero().MaxBurden = 1000;
    machine = world.Item(kMachine, 52, 52);
    // A reserve large enough that ordinary wins never reach the run-out path.
    Items.at(machine).Data8 = 100000;
    // Drops what setting up sent, so each test sees only what its spin sends.
    world.Clear();
  }
  void TearDown() override {
    // GoldItemID is global, so the coin id is put back to 0 when this fixture ends.
    GoldItemID = 0;
    CombatTest::TearDown();
  }

  // One spin whose reels are scripted to show the three symbols.
  void Spin(int s1, int s2, int s3, std::int16_t bet) {
    // The draws are taken in reel order, so the first push decides Slot1.
    random.Push(Draw(s1));
    random.Push(Draw(s2));
    random.Push(Draw(s3));
    modItemUse_Slot(kHero, machine, bet, 0);
  }
  std::vector<clsPktGamble> Gambles() const {
    std::vector<clsPktGamble> out;
    for (const auto& bytes : world.SentTo(1)) {
      // Keeps only sends with the gamble packet's length and the expected first byte; anything
      // else sent to the hero's connection is skipped.
      if (bytes.size() != clsPktGamble{}.GetData().size() || bytes[0] != 59) continue;
      out.emplace_back();
      out.back().SetData(bytes);
    }
    return out;
  }
  std::vector<std::int64_t> Gold_Stacks_Shown() const {
    std::vector<std::int64_t> out;
    // Spot 2 is where an item is put into the pack, so this lists each gold stack the hero is
    // shown receiving, in the order sent.
    for (const clsPktItemLocation& l : Locations())
      if (l.spot() == 2 && l.ItemID() == kGold) out.push_back(l.Quantity());
    return out;
  }
  static ItemRecord& Machine(std::int32_t m) { return Items.at(m); }
  std::vector<std::string> Logged(const std::string& start) const {
    std::vector<std::string> out;
    // rfind from position 0 can only match at the start, so this is a prefix filter.
    for (const std::string& l : world.LogLines())
      if (l.rfind(start, 0) == 0) out.push_back(l);
    return out;
  }

  // Pushed draws are handed out in order; Used counts how many have been taken.
  ScriptedRandom random;
  std::int32_t machine = 0;
};

TEST(SlotMachineReels, DrawsToSymbols) {
  const struct {
    std::int64_t v;
    int symbol;
  } cases[] = {{-1, 0}, {0, 0}, {4, 0},  {5, 4},  {9, 4},  {10, 3},  {19, 3},
               {20, 2}, {39, 2}, {40, 1}, {69, 1}, {70, 0}, {99, 0}, {150, 0}};
  // Both edges of each band, plus -1 and 150, which fall outside the plain 0..99 range and read
  // blank.
  for (const auto& c : cases) EXPECT_EQ(Slot_Symbol(c.v), c.symbol) << c.v;
}

// The cases read as follows. Three alike pay 15, 125, 1000 and 8000 times the bet for symbols 1 to
// 4. A 4 fills in for a pair: 4,1,1 pays as 1,1,1, and 4,4,3 as three 3s. Two 4s pay 50 times the
// bet and a lone 4 five times. 1,2,3 in either direction pays 200 times. Any other mix of 1, 2 and
// 3 pays half the bet rounded half to even, so bets 1, 3, 5 and 7 pay 0, 2, 2 and 4.
TEST(SlotMachineReels, ReelsToTheTableWin) {
  const struct {
    int r1, r2, r3;
    std::int64_t bet, win;
  } cases[] = {
      {1, 1, 1, 2, 30},    {2, 2, 2, 2, 250},     {3, 3, 3, 2, 2000}, {4, 4, 4, 2, 16000},
      {4, 1, 1, 2, 30},    {1, 4, 1, 2, 30},      {4, 4, 3, 2, 2000}, {3, 4, 4, 2, 2000},
      {4, 2, 0, 2, 10},    {4, 1, 2, 2, 10},      {4, 0, 4, 2, 100},  {1, 2, 3, 2, 400},
      {3, 2, 1, 2, 400},   {2, 1, 3, 1, 0},       {2, 1, 3, 3, 2},    {2, 1, 3, 5, 2},
      {2, 3, 1, 7, 4},     {1, 2, 0, 9, 0},       {0, 0, 0, 9, 0},    {0, 4, 0, 9, 45},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Slot_Table_Win(c.r1, c.r2, c.r3, c.bet), c.win) << c.r1 << c.r2 << c.r3 << " bet " << c.bet;
  }
}

TEST_F(SlotMachineTest, AWinTakesTheBetAndPaysFromTheReserve) {
  // 4,1,1 at bet 10 pays 15 x 10 = 150 in full, with Data1 left unset.
  Spin(4, 1, 1, 10);
  const auto gambles = Gambles();
  ASSERT_EQ(gambles.size(), 1u);
  EXPECT_EQ(gambles[0].Slot1(), 4);
  EXPECT_EQ(gambles[0].Slot2(), 1);
  EXPECT_EQ(gambles[0].Slot3(), 1);
  EXPECT_EQ(gambles[0].Winnings(), 150);
  EXPECT_EQ(modPlayer_Total_Gold(kHero), 500 - 10 + 150);
  // The bet goes into the reserve and the bet total; the win leaves the reserve and is added to
  // the winnings total.
  EXPECT_EQ(Machine(machine).Data5, 10);
  EXPECT_EQ(Machine(machine).Data7, 150);
  EXPECT_EQ(Machine(machine).Data8, 100000 + 10 - 150);
  // A win sends no text; only the gamble message reports it.
  EXPECT_TRUE(Texts().empty());
}

TEST_F(SlotMachineTest, ALossStillTakesTheBetAndSaysSo) {
  Spin(0, 1, 2, 7);
  const auto gambles = Gambles();
  ASSERT_EQ(gambles.size(), 1u);
  EXPECT_EQ(gambles[0].Slot1(), 0);
  EXPECT_EQ(gambles[0].Slot3(), 2);
  EXPECT_EQ(gambles[0].Winnings(), 0);
  // A loss still costs the bet, and the reserve keeps it.
  EXPECT_EQ(modPlayer_Total_Gold(kHero), 493);
  EXPECT_EQ(Machine(machine).Data8, 100007);
  EXPECT_EQ(Machine(machine).Data7, 0);
}

TEST_F(SlotMachineTest, TheSpreadWidensTheReels) {
  // With a spread of 100 a draw of 0.3 reads 60 (symbol 1) and 0.5 reads 100, a blank.
  Machine(machine).Data6 = 100;
  // Slot1 and Slot2 take the two 0.3 draws and Slot3 takes the 0.5.
  random.Push(0.3);
  random.Push(0.3);
  random.Push(0.5);
  modItemUse_Slot(kHero, machine, 1, 0);
  ASSERT_EQ(Gambles().size(), 1u);
  EXPECT_EQ(Gambles()[0].Slot1(), 1);
  EXPECT_EQ(Gambles()[0].Slot3(), 0);
}

TEST_F(SlotMachineTest, RefusalsChangeNothingAndSpinNoReels) {
  struct {
    const char* what;
    std::function<void()> setUp;
    std::int16_t bet;
    std::vector<Said> texts;
  } cases[] = {
      {"a bet of 0", [] {}, 0, {Told("Bet must be from 1 to 100", 6)}},
      {"a bet of 101", [] {}, 101, {Told("Bet must be from 1 to 100", 6)}},
      {"three cells away", [] { Hero().Xpos = 49; }, 5, {Told("Use failed. Move closer.", 6)}},
      {"three cells away the other way", [] { Hero().Ypos = 49; }, 5, {Told("Use failed. Move closer.", 6)}},
      {"too little gold", [] { Hero().Inventory.at(1).Quantity = 4; }, 5,
       {Told("Use failed. You lack the gold for the wager.", 6)}},
      {"an empty reserve", [this] { Machine(machine).Data8 = 0; }, 5,
       {Told("Use failed. Machine lacks the gold for payout.", 6)}},
      {"not a slot machine", [this] { Machine(machine).ItemID = kRock; }, 5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so each restarts from the hero at (50, 50) with 500 gold and a
    // stocked machine before making its own change.
    Hero().Xpos = Hero().Ypos = 50;
    Hero().Inventory.at(1) = Item(kGold, 500);
    Machine(machine).ItemID = kMachine;
    Machine(machine).Data8 = 100000;
    c.setUp();
    const ItemRecord before = Machine(machine);
    const std::int32_t gold = modPlayer_Total_Gold(kHero);
    world.Clear();
    // A refusal must come before any reel is drawn, so the number of draws taken must not move.
    const std::size_t drawn = random.Used();
    // Each refusal returns 0, and the checks below show nothing was sent, drawn or changed.
    EXPECT_EQ(modItemUse_Slot(kHero, machine, c.bet, 0), 0);
    EXPECT_EQ(Texts(), c.texts);
    EXPECT_TRUE(Gambles().empty());
    EXPECT_EQ(Machine(machine), before);
    EXPECT_EQ(modPlayer_Total_Gold(kHero), gold);
    EXPECT_EQ(random.Used(), drawn);
  }
  // Bets of 1 and 100 are taken, two cells away diagonally.
  Machine(machine).ItemID = kMachine;
  for (const std::int16_t bet : {1, 100}) {
    Hero().Xpos = Hero().Ypos = 50;
    world.Clear();
    // A 0,0,0 loss costs 1 and then 100 out of the 500, so both bets stay within the hero's gold.
    Spin(0, 0, 0, bet);
    EXPECT_EQ(Gambles().size(), 1u) << bet;
  }
  // A pool index outside the pool is no machine.
  world.Clear();
  // Neither index reaches the pool, so nothing is sent at all, not even a refusal text.
  modItemUse_Slot(kHero, Items.Upper() + 1, 5, 0);
  modItemUse_Slot(kHero, -1, 5, 0);
  EXPECT_TRUE(world.sent.empty());
}

TEST_F(SlotMachineTest, ThePayoutRateScalesTheWin) {
  // Half pay: a run at bet 1 pays 100; 15 x 1 halved is 7.5 and a single 4 is 2.5, each going to the even neighbour.
  const struct {
    int r1, r2, r3;
    std::int32_t won;
  } cases[] = {{1, 2, 3, 100}, {4, 1, 1, 8}, {4, 0, 0, 2}};
  Machine(machine).Data1 = 50;
  for (const auto& c : cases) {
    world.Clear();
    Spin(c.r1, c.r2, c.r3, 1);
    ASSERT_EQ(Gambles().size(), 1u);
    EXPECT_EQ(Gambles()[0].Winnings(), c.won) << c.r1 << c.r2 << c.r3;
  }
}

TEST_F(SlotMachineTest, AMachineThatRunsOutPaysWhatItHas) {
  // With 1 left, the bet of 100 comes in first and makes 101. The 800000 the table gives for 4,4,4
  // at 100 is cut to those 101, and the reserve empties. Gold ends at 500 - 100 + 101.
  Machine(machine).Data8 = 1;
  Spin(4, 4, 4, 100);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("This machine has run out of coins", 6)});
  ASSERT_EQ(Gambles().size(), 1u);
  EXPECT_EQ(Gambles()[0].Winnings(), 101);
  EXPECT_EQ(Machine(machine).Data8, 0);
  EXPECT_EQ(Machine(machine).Data7, 101);
  EXPECT_EQ(modPlayer_Total_Gold(kHero), 500 - 100 + 101);
}

TEST_F(SlotMachineTest, BigWinsArePaidInStacksOfTheLimit) {
  // At 60 coins a stack, the 150 won splits into 60, 60 and 30.
  Settings.ITEMSTACKLIMIT = 60;
  Spin(4, 1, 1, 10);  // 150: two and a half stacks
  // The bet leaves the coin slot (shown again holding 490), then the win comes in three stacks.
  EXPECT_EQ(Gold_Stacks_Shown(), (std::vector<std::int64_t>{490, 60, 60, 30}));
  EXPECT_EQ(modPlayer_Total_Gold(kHero), 640);
}

TEST_F(SlotMachineTest, WithoutACoinToMakeTheWinStaysInTheMachine) {
  // With no coin id the win cannot be made into items. A warning is logged, yet the gamble message
  // still shows 150. The reserve keeps both the bet and the win (100000 + 10), and nothing is
  // added to Data7.
  GoldItemID = 0;
  Spin(4, 1, 1, 10);
  EXPECT_EQ(Logged("WARNING_modItemUse_Slot"), std::vector<std::string>{"WARNING_modItemUse_Slot : iIndex = 0"});
  EXPECT_EQ(Gambles()[0].Winnings(), 150);
  EXPECT_EQ(modPlayer_Total_Gold(kHero), 490);
  EXPECT_EQ(Machine(machine).Data8, 100010);
  EXPECT_EQ(Machine(machine).Data7, 0);
}

TEST_F(SlotMachineTest, TotalsStopAtTheTopButTheReserveNeverPassesIt) {
  // The running totals stay at the top and the spin goes on.
  Machine(machine).Data5 = kMost - 3;
  Machine(machine).Data7 = kMost - 100;
  Spin(4, 1, 1, 10);
  EXPECT_EQ(Machine(machine).Data5, kMost);
  EXPECT_EQ(Machine(machine).Data7, kMost);
  EXPECT_EQ(modPlayer_Total_Gold(kHero), 640);
  EXPECT_TRUE(Logged("Error").empty());

  // A bet the reserve cannot hold, or a spread past the 16-bit range, ends the spin before anything changes.
  struct {
    const char* what;
    std::function<void()> setUp;
  } cases[] = {
      {"a full reserve", [this] { Machine(machine).Data8 = kMost - 5; }},
      {"a spread past the range", [this] { Machine(machine).Data6 = 32700; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a normal reserve and spread, so only its own change can raise the
    // error.
    Machine(machine).Data8 = 100000;
    Machine(machine).Data6 = 0;
    // A reserve 5 below the top cannot take a bet of 10. A spread of 32700 on top of the 100 plain
    // values makes 32800, past the 32767 that 16 bits hold.
    c.setUp();
    const ItemRecord before = Machine(machine);
    world.Clear();
    Spin(4, 1, 1, 10);
    const auto errors = Logged("Error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error_modItemUse_Slot : ", 0), 0u) << errors[0];
    EXPECT_EQ(Machine(machine), before);
    // Gold stays at the 640 the first spin left, since the failed spins take no bet.
    EXPECT_EQ(modPlayer_Total_Gold(kHero), 640);
    EXPECT_TRUE(Gambles().empty());
  }
}

}  // namespace
