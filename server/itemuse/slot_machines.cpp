/*
 * Plays a slot machine placed on the map. Spin checks the machine, a bet of 1 to 100, a distance
 * of at most 2, the player's gold and the machine's reserve in Data8. It then draws three reels
 * over 100 plus Data6 through Slot_Symbol, takes the bet into the running total Data5 and into the
 * reserve, and scores the reels with Slot_Table_Win. A win is scaled by the Data1 percentage when
 * that is set, capped at the reserve, and counted in Data7. It is then sent and paid, and any
 * coins that could not be paid go back to the machine. modItemUse_Slot runs Spin under the error
 * guard and always answers 0.
 */
#include "itemuse/slot_machines.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/misc/misc_geometry.h"
#include "core/transport/send.h"
#include "items/carried/economy.h"
#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "items/item_pool.h"
#include "itemuse/item_use_calls.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "protocol/messages/trade_messages.h"
#include "protocol/text_colors.h"

namespace {

constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr char kNoCoinWarning[] = "WARNING_modItemUse_Slot : iIndex = 0";

void Tell(std::int16_t index, const std::string& text) {
  Send_V_Text(PlayerAt(index).ConnectionIndex, text, kTextOrange, 0);
}

// The running totals only count: at the top of their range they stay there
// rather than spoil a spin whose bet is already taken.
std::int32_t Saturated(std::int64_t v) {
  if (v > kMost) return static_cast<std::int32_t>(kMost);
  if (v < 0) return 0;
  return static_cast<std::int32_t>(v);
}

// Rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4.
std::int64_t Round_Even(double v) { return static_cast<std::int64_t>(RoundHalfEven(v)); }

void Spin(std::int16_t index, std::int32_t mapItem, std::int16_t bet) {
  // A machine index that is out of range or not a slot machine ends the use without a message.
  if (mapItem < 0 || mapItem > Items.Upper()) return;
  if (Items.at(mapItem).ItemID == 0 || ItemDefOrBlank(Items.at(mapItem).ItemID).Class != ItemClassSlot) return;
  if (bet < 1 || bet > 100) return Tell(index, "Bet must be from 1 to 100");
  const PlayerRecord& p = PlayerAt(index);
  const ItemRecord& machine = Items.at(mapItem);
  if (modMisc_Dist(p.Xpos, p.Ypos, machine.Xpos, machine.Ypos) > 2) return Tell(index, "Use failed. Move closer.");
  if (modPlayer_Total_Gold(index) < bet) return Tell(index, "Use failed. You lack the gold for the wager.");
  if (machine.Data8 < 1) return Tell(index, "Use failed. Machine lacks the gold for payout.");
  // The reserve is real gold: a bet it cannot hold is no bet at all.
  if (static_cast<std::int64_t>(machine.Data8) + bet > kMost) RaiseError(ErrorKind::Overflow);
  // With Data6 at 0 the draws run from 0 to 99, and 35 of those 100 values give the symbol 0.
  const std::int16_t spread = Add16(100, machine.Data6);

  std::array<int, 3> reels{};
  for (int& reel : reels) reel = Slot_Symbol(static_cast<std::int64_t>(std::floor(platform::Rnd() * spread)));

  ItemRecord& m = Items.at(mapItem);
  // The bet enters the reserve before the win is capped, so it can help pay the spin it was placed
  // on.
  m.Data5 = Saturated(static_cast<std::int64_t>(m.Data5) + bet);
  m.Data8 += bet;
  modPlayer_Reduce_Gold(index, bet);

  clsPktGamble gamble;
  gamble.Slot1(reels[0]);
  gamble.Slot2(reels[1]);
  gamble.Slot3(reels[2]);
  std::int64_t win = Slot_Table_Win(reels[0], reels[1], reels[2], bet);
  if (win == 0) {
    Send_Data(PlayerAt(index).ConnectionIndex, gamble.Outgoing(), -1, -1);
    return;
  }
  // Data1 is a payout percentage. For example, 90 turns a win of 50 into 45.
  if (m.Data1 > 0) win = Round_Even(m.Data1 / 100.0 * static_cast<double>(win));
  // The win never exceeds the reserve, so the reserve cannot go negative.
  if (Items.at(mapItem).Data8 < win) {
    win = Items.at(mapItem).Data8;
    Tell(index, "This machine has run out of coins");
  }
  {
    ItemRecord& paying = Items.at(mapItem);
    paying.Data7 = Saturated(static_cast<std::int64_t>(paying.Data7) + win);
    paying.Data8 = static_cast<std::int32_t>(paying.Data8 - win);
  }
  gamble.Winnings(static_cast<std::int32_t>(win));
  Send_Data(PlayerAt(index).ConnectionIndex, gamble.Outgoing(), -1, -1);
  // Coins that could not be made stay the machine's.
  const std::int32_t unpaid = modItem_Pay_Gold(index, static_cast<std::int32_t>(win), kNoCoinWarning);
  if (unpaid > 0) {
    ItemRecord& back = Items.at(mapItem);
    back.Data8 = Saturated(static_cast<std::int64_t>(back.Data8) + unpaid);
    back.Data7 = Saturated(static_cast<std::int64_t>(back.Data7) - unpaid);
  }
}

}  // namespace

// Maps a draw to a symbol: 5 to 9 give 4, 10 to 19 give 3, 20 to 39 give 2, 40 to 69 give 1, and
// any other value gives 0.
int Slot_Symbol(std::int64_t v) {
  if (v >= 5 && v <= 9) return 4;
  if (v >= 10 && v <= 19) return 3;
  if (v >= 20 && v <= 39) return 2;
  if (v >= 40 && v <= 69) return 1;
  return 0;
}

// Three of a non-zero symbol pay the table times the bet. The runs 1-2-3 and 3-2-1 pay 200 times.
// A single 4 is wild for a matching pair, such as 2, 4, 2, which pays 125 times; otherwise it pays
// 5 times. Two 4s count as three of the third symbol, else 50 times. Reels with no 4 and no 0 pay
// half the bet, so a bet of 5 pays 2. Anything else pays nothing.
std::int64_t Slot_Table_Win(int reel1, int reel2, int reel3, std::int64_t bet) {
  static constexpr std::array<std::int64_t, 5> kThreeOfAKind = {0, 15, 125, 1000, 8000};
  const std::array<int, 3> r = {reel1, reel2, reel3};
  std::array<int, 5> count{};
  // count.at rejects a symbol outside 0 to 4.
  for (const int s : r) ++count.at(s);
  int kind = 0;  // three of a kind of this symbol, when not 0
  // Three 0s are not a win. They reach the last branch because count[0] is not 0.
  if (r[0] == r[1] && r[1] == r[2] && r[0] != 0) kind = r[0];
  else if ((r[0] == 1 && r[1] == 2 && r[2] == 3) || (r[0] == 3 && r[1] == 2 && r[2] == 1)) return 200 * bet;
  else if (count[4] == 1) {
    // The 4 stands in for whatever the other two agree on.
    int a = -1, b = -1;
    for (const int s : r) {
      if (s == 4) continue;
      (a < 0 ? a : b) = s;
    }
    if (a == b && a >= 1 && a <= 3) kind = a;
    else return 5 * bet;
  } else if (count[4] == 2) {
    int third = 0;
    for (const int s : r)
      if (s != 4) third = s;
    if (third >= 1 && third <= 3) kind = third;
    else return 50 * bet;
  } else if (count[4] == 0 && count[0] == 0) {
    return Round_Even(static_cast<double>(bet) / 2.0);
  } else {
    return 0;
  }
  return kThreeOfAKind.at(kind) * bet;
}

// Errors raised in Spin, such as the reserve overflow, are caught by the guard, and the answer is
// 0 either way.
std::int32_t modItemUse_Slot(std::int16_t Index, std::int32_t MapItem, std::int16_t Data1, std::int16_t) {
  Guard("modItemUse_Slot", [&] { Spin(Index, MapItem, Data1); });
  return 0;
}
