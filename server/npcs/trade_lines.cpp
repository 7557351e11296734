/*
 * Holds the helpers shared by the trade window and the purchase and sale: ownership and
 * trade-group checks, rune numbering, unit prices, and the filling of one reused clsPktTraderItem
 * line before Send_Line sends it. Partners records, per player slot, the monster record and
 * monster number seen in the trader's slot when the window opened. Trade_Partner_Holds compares
 * against that record to tell whether the slot still holds the same trader.
 */
#include "npcs/trade_lines.h"

#include <vector>

#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried/carried_properties.h"
#include "items/carried/economy.h"
#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "items/item_views.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"

namespace {

struct TradePartner {
  std::int16_t MonsterIndex = 0;
  std::int16_t MonsterNo = 0;
};

// Indexed by player slot; grows with the slots that trade.
std::vector<TradePartner> Partners;

}  // namespace

bool Owns_Trader(const PlayerRecord& player, const PlayerRecord& trader) { return player.UUID == trader.OwnerUUID; }

// A slot of -1 matches any group, and the first match ends the search. An empty list matches
// nothing.
bool Trades_Group(const MonsterDef& trader, const ItemDef& good) {
  for (const std::int16_t g : trader.TradeGroup) {
    if (g == good.Group || g == -1) return true;
  }
  return false;
}

// Runes are numbered from 1: carry index 51 is rune 1, which is RuneItems[0]. A number of 0, or
// one past the table, answers 0.
std::int16_t Rune_Item(int r) {
  if (r < 1 || static_cast<std::size_t>(r) > RuneItems.size()) return 0;
  return RuneItems[static_cast<std::size_t>(r - 1)];
}

std::int32_t Half_Price(std::int16_t itemID) { return CInt32(modItem_Price(itemID) / 2.0); }

// Calls modItem_Got_Skill_Bonus first because it may repair the item's data. The bonus is Data2
// times ITEMSKILLBONUSVALUE, plus 100 when Data3 is nonzero. For example, Data2 of 3 with a
// setting of 10 gives 30, or 130 with Data3 set.
std::int32_t Skill_Bonus(ItemRecord& item, clsPktTraderItem& line) {
  if (modItem_Got_Skill_Bonus(item) == 0) {
    line.SkillID(0);
    line.SkillValue(0);
    line.SpellID(0);
    return 0;
  }
  line.SkillID(CByte(item.Data1));
  line.SkillValue(item.Data2);
  line.SpellID(CByte(item.Data3));
  const std::int16_t bonus = Mul16(item.Data2, Settings.ITEMSKILLBONUSVALUE);
  return item.Data3 != 0 ? Add32(bonus, 100) : bonus;
}

// Leaves Value and the skill fields unwritten. Callers follow it with Skill_Bonus and Value, or
// the previous line's values are sent.
void Item_Line(clsPktTraderItem& line, int itemType, int carryIndex, ItemRecord& item) {
  line.ItemType(itemType);
  line.CarryIndex(carryIndex);
  line.ItemID(item.ItemID);
  line.MagicWeaponDamage(CByte(item.MagicWeaponDamage));
  line.Qty(item.Quantity);
  line.Quality(modItem_Get_Quality(item));
}

// Zeroes every field through Rune_Line, then replaces its quality of 100 with 0.
void Blank_Line(clsPktTraderItem& line, int itemType, int carryIndex) {
  Rune_Line(line, itemType, carryIndex, 0, 0, 0);
  line.Quality(0);
}

// Writes every field, so nothing carries over from an earlier line in the same request.
void Rune_Line(clsPktTraderItem& line, int itemType, int carryIndex, std::int16_t itemID, std::int32_t qty,
               std::int32_t value) {
  line.ItemType(itemType);
  line.CarryIndex(carryIndex);
  line.ItemID(itemID);
  line.MagicWeaponDamage(0);
  line.Qty(qty);
  line.Quality(100);
  line.Value(value);
  line.SkillID(0);
  line.SkillValue(0);
  line.SpellID(0);
}

void Send_Line(std::int16_t connection, clsPktTraderItem& line) { Send_Data(connection, line.Outgoing(), -1, -1); }

void Send_Trade_Info(std::int16_t player, std::int16_t trader) {
  const PlayerRecord& p = PlayerAt(player);
  clsPktTradeInfo info;
  info.Name1(PlayerAt(trader).Name.Raw());
  info.Name2(p.Name.Raw());
  info.Gold2(modPlayer_Total_Gold(player));
  Send_Data(p.ConnectionIndex, info.Outgoing(), -1, -1);
}

// A negative slot is ignored. The vector grows with zeroed entries up to the slot.
void Remember_Trade_Partner(std::int16_t player, std::int16_t trader) {
  if (player < 0) return;
  if (Partners.size() <= static_cast<std::size_t>(player)) Partners.resize(static_cast<std::size_t>(player) + 1);
  const PlayerRecord& t = PlayerAt(trader);
  Partners[static_cast<std::size_t>(player)] = {t.MonsterIndex, t.MonsterNo};
}

// False for a slot never remembered, and for a trader slot that is out of range, unused, or
// holding a different monster. Also false when the monster record is out of range or inactive,
// points at another slot, has a changed number, or is not a trader.
bool Trade_Partner_Holds(std::int16_t player, std::int16_t trader) {
  if (player < 0 || static_cast<std::size_t>(player) >= Partners.size()) return false;
  const TradePartner& partner = Partners[static_cast<std::size_t>(player)];
  if (trader < Player.Lower() || trader > Player.Upper()) return false;
  const PlayerRecord& t = PlayerAt(trader);
  if (t.InUse == 0 || t.MonsterIndex != partner.MonsterIndex || t.MonsterNo != partner.MonsterNo) return false;
  if (partner.MonsterIndex < Monsters.Lower() || partner.MonsterIndex > Monsters.Upper()) return false;
  const MonsterRecord& m = Monsters.at(partner.MonsterIndex);
  return m.Active != 0 && m.PlayerIndex == trader && m.MonsterNo == partner.MonsterNo &&
         MonsterDefOrBlank(m.MonsterNo).Type == MonsterTypeTrader;
}
