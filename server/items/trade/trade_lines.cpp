/*
 * Keeps trade state beside each player record and sends trade lines. Trade_Offered holds the
 * record as offered, per player index and entry 1..12, and grows its table on first use.
 * Trade_Clear empties that table along with the player's trade fields. Trade_Partner turns a
 * TradeUUID into a player slot only when that character names the player back.
 * modPlayer_Send_Secure_Trade builds one line carrying the item's value.
 */
#include <array>
#include <cstdint>
#include <vector>

#include "base/errors.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried/carried_properties.h"
#include "items/carried/economy.h"
#include "items/item_views.h"
#include "items/trade/trade_parts.h"
#include "players/player_record.h"
#include "protocol/messages/trade_messages.h"

namespace {

constexpr int kLastTradingSlot = 100;

// What each player offered, kept beside the slots so the exchange can tell
// a stack that was swapped or changed since from the one offered.
std::vector<std::array<ItemRecord, kTradeEntries + 1>>& Offered() {
  static std::vector<std::array<ItemRecord, kTradeEntries + 1>> offered;
  return offered;
}

}  // namespace

ItemRecord& Trade_Offered(std::int16_t Index, int n) {
  auto& all = Offered();
  // Entry 0, entries past 12 and negative indices raise an error.
  if (Index < 0 || n < 1 || n > kTradeEntries) RaiseError(ErrorKind::SubscriptOutOfRange);
  if (all.size() <= static_cast<std::size_t>(Index)) all.resize(static_cast<std::size_t>(Index) + 1);
  return all[static_cast<std::size_t>(Index)][static_cast<std::size_t>(n)];
}

std::int16_t Trade_Partner(std::int16_t Index) {
  const std::int32_t wanted = PlayerAt(Index).TradeUUID;
  if (wanted == 0) return 0;
  // Only slots 1 up to 100 are searched, or fewer if the table is smaller.
  const int last = Player.Upper() < kLastTradingSlot ? Player.Upper() : kLastTradingSlot;
  for (int i = 1; i <= last; ++i) {
    const PlayerRecord& p = PlayerAt(i);
    if (p.InUse != 0 && p.UUID == wanted) {
      // The first in-use slot with the UUID decides the result: if it does not name this player
      // back, there is no partner.
      return p.TradeUUID == PlayerAt(Index).UUID ? static_cast<std::int16_t>(i) : std::int16_t{0};
    }
  }
  return 0;
}

void Trade_Clear(std::int16_t Index) {
  PlayerRecord& p = PlayerAt(Index);
  p.TradeUUID = 0;
  p.TradeState = 0;
  for (auto& s : p.TradeSlot) s = 0;
  for (auto& q : p.TradeQty) q = 0;
  for (int n = 1; n <= kTradeEntries; ++n) Trade_Offered(Index, n) = ItemRecord{};
}

void modPlayer_Send_Secure_Trade(std::int16_t Connection, ItemRecord Item, std::uint8_t Action, std::int16_t Slot,
                                 std::int32_t Quantity) {
  clsPktSecureTrade line;
  line.Action(Action);
  line.CarryIndex(static_cast<std::uint8_t>(Slot));
  line.ItemID(Item.ItemID);
  line.Qty(Quantity);
  line.MagicWeaponDamage(static_cast<std::uint8_t>(Item.MagicWeaponDamage));
  line.Quality(modItem_Get_Quality(Item));
  // A positive CustomPrice replaces the item's price.
  std::int64_t value = Item.CustomPrice > 0 ? Item.CustomPrice : modItem_Price(Item.ItemID);
  if (modItem_Got_Skill_Bonus(Item) != 0) {
    value += std::int64_t{Item.Data2} * Settings.ITEMSKILLBONUSVALUE;
    if (Item.Data3 != 0) value += 100;
    line.SkillID(static_cast<std::uint8_t>(Item.Data1));
    line.SkillValue(Item.Data2);
    line.SpellID(static_cast<std::uint8_t>(Item.Data3));
    line.SpellValue(static_cast<std::uint8_t>(Item.Data4));
  }
  // The value is clamped to 0..999999999. Example: price 300 with bonus 3, a bonus value of 20 and
  // a spell gives 300 + 60 + 100 = 460.
  line.Value(static_cast<std::int32_t>(value < 0 ? 0 : (value > 999999999 ? 999999999 : value)));
  Send_Data(Connection, line.Outgoing(), -1, -1);
}
