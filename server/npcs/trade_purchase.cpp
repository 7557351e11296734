#include <string>

#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_records.h"
#include "items/carried/carried_properties.h"
#include "items/carried/carry_checks.h"
#include "items/carried/economy.h"
#include "items/carried/rune_bag.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/item_views.h"
#include "items/map/item_messages.h"
#include "monsters/monster_defs.h"
#include "npcs/trade_deals.h"
#include "npcs/trade_lines.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

constexpr std::int32_t kShowInSlot = 2;

struct Good {
  bool rune = false;
  int r = 0;  // rune number
  std::int16_t id = 0;
};

// The good a purchase names; false (silently) when it names nothing the
// trader holds in that quantity.
bool Choose(const PlayerRecord& t, std::int16_t carry, std::int32_t qty, Good& g) {
  if (carry >= 1 && carry <= kTradeSlots) {
    const ItemRecord& item = t.Inventory[carry];
    if (item.ItemID == 0 || qty == 0 || qty > item.Quantity) return false;
    g.id = item.ItemID;
    return true;
  }
  if (carry >= kFirstRuneCarry && carry <= kLastRuneCarry) {
    g.rune = true;
    g.r = carry - (kFirstRuneCarry - 1);
    g.id = Rune_Item(g.r);
    return g.id != 0 && qty != 0 && qty <= t.RuneBag[g.r];
  }
  return false;
}

// The whole purchase's price, town tax included; the tax is kept for the guild.
std::int32_t Price(TradeDeal& deal, PlayerRecord& t, const Good& g, std::int16_t carry, std::int32_t qty) {
  std::int32_t price = Mul32(modItem_Price(g.id), qty);
  if (!g.rune) {
    ItemRecord& item = t.Inventory[carry];
    if (modItem_Got_Skill_Bonus(item) != 0) {
      price = Add32(price, Mul32(item.Data2, Settings.ITEMSKILLBONUSVALUE));
      if (item.Data3 != 0) price = Add32(price, 100);
    }
    // Only a trader with an owner sells at the asking price set on the good.
    if (item.CustomPrice > 0 && t.TameOwnerIndex != 0) price = Mul32(item.CustomPrice, qty);
  }
  if (deal.Privileged()) {
    price = 0;
  } else if (t.OwnerUUID > 0) {
    price = CInt32(static_cast<double>(t.PriceFactor) * price);
  }
  const float tax = static_cast<float>(PlayerAt(deal.player).LastTaxTime * static_cast<double>(price));
  price = CInt32(price + static_cast<double>(tax));
  if (price < 0) price = 0;
  deal.tax = price == 0 ? 0.0f : tax;
  return price;
}

// The refusals before anything changes; true when one was sent.
bool Refused(const TradeDeal& deal, const PlayerRecord& p, const Good& g, std::int32_t qty, std::int32_t price) {
  if (price > modPlayer_Total_Gold(deal.player)) {
    Send_V_Text(deal.connection, "You need " + std::to_string(price) + " gold to buy this item.", kTextOrange, 0);
    return true;
  }
  if (g.rune) {
    if (p.RuneBag[g.r] + std::int64_t{qty} > kRunesPerKind) {
      Send_Text(deal.connection, "Cannot buy. The MAX rune quantity you can hold is 200.", kTextOrange);
      return true;
    }
    return false;
  }
  if (!modItem_Check_Burden(deal.player, g.id, qty, 0, 0)) {
    Send_Text(deal.connection, "Cannot buy. You are over burdened.", kTextOrange);
    return true;
  }
  if (!modItem_Room_On_Player(deal.player, 0, 1)) {
    Send_Text(deal.connection, "Cannot buy. You have no room.", kTextOrange);
    return true;
  }
  return false;
}

// The coins go to the trader's purse and, for a guild's NPC, to the guild.
// Every sum is worked out before a coin is taken, so a purse that would
// overflow ends the purchase with nothing changed.
void Pay(const TradeDeal& deal, PlayerRecord& t, std::int32_t price) {
  const std::int32_t purse = Add32(t.TraderGold, price);
  GuildRecord* g = Guild_Slot(t.GuildID);
  const std::int32_t bank = g != nullptr ? Add32(g->Bank, price) : 0;
  const std::int32_t earned = g != nullptr ? Add32(g->NpcGoldEarned, price) : 0;
  modPlayer_Reduce_Gold(deal.player, price);
  t.TraderGold = purse;
  if (g != nullptr) {
    g->Bank = bank;
    g->NpcGoldEarned = earned;
  }
}

void Tell_Bought(const TradeDeal& deal, std::int32_t qty, const ItemDef& def, std::int32_t price) {
  Send_V_Text(deal.connection,
              "You buy " + std::to_string(qty) + " " + def.Name.Trimmed() + " for " + std::to_string(price) + " gold",
              kTextOrange, 0);
}

void Deliver_Rune(TradeDeal& deal, PlayerRecord& p, PlayerRecord& t, const MonsterDef& d, const Good& g,
                  std::int16_t carry, std::int32_t qty, std::int32_t price) {
  const ItemDef& def = ItemDefs.at(g.id);
  modItem_Bought(g.id, qty);
  // An always-stock rune of an always-stock trader never runs out.
  if (!(d.TradeAlwaysStock != 0 && def.AlwaysStock != 0)) {
    t.RuneBag[g.r] = static_cast<std::uint8_t>(t.RuneBag[g.r] - qty);
    if (t.RuneBag[g.r] > 0) {
      Rune_Line(deal.line, kTraderChanged, carry, g.id, t.RuneBag[g.r], def.Value > 0 ? modItem_Price(g.id) : 0);
    } else {
      Blank_Line(deal.line, kTraderGone, carry);
    }
    Send_Line(deal.connection, deal.line);
  }
  p.RuneBag[g.r] = static_cast<std::uint8_t>(p.RuneBag[g.r] + qty);
  modItem_Send_RuneBag(deal.player);
  Tell_Bought(deal, qty, def, price);
  Rune_Line(deal.line, kPlayerGood, carry, g.id, p.RuneBag[g.r], def.Value > 0 ? Half_Price(g.id) : 0);
  Send_Line(deal.connection, deal.line);
}

void Deliver_Item(TradeDeal& deal, PlayerRecord& p, PlayerRecord& t, const MonsterDef& d, const Good& g,
                  std::int16_t carry, std::int32_t qty, std::int32_t price) {
  const ItemDef& def = ItemDefs.at(g.id);
  clsPktTraderItem& line = deal.line;
  modItem_Bought(g.id, qty);
  ItemRecord& item = t.Inventory[carry];
  ItemRecord copy = item;
  copy.Quantity = qty;
  t.Burden = Sub32(t.Burden, Mul32(def.Burden, qty));
  // Never-worn always-stock goods of an always-stock trader never run out.
  const bool kept =
      d.TradeAlwaysStock != 0 && def.AlwaysStock != 0 && item.Data1 == 0 && item.ArmorWear <= 0 && item.WeaponWear <= 0;
  bool wholeStack = false;
  if (!kept) {
    if (item.Quantity > qty) {
      item.Quantity -= qty;
      item.Data8 = 0;
      Item_Line(line, kTraderChanged, carry, item);
      std::int32_t value = def.Value > 0 ? modItem_Price(item.ItemID) : 0;
      value = Add32(value, Skill_Bonus(item, line));
      if (item.CustomPrice > 0) value = item.CustomPrice;
      line.Value(value);
    } else {
      Blank_Line(line, kTraderGone, carry);
      item = BlankItem;
      wholeStack = true;
    }
    Send_Line(deal.connection, line);
  }
  // A container record belongs to one item: a copy that leaves part of the
  // stack behind takes none with it.
  if (!wholeStack) copy.ContainerIndex = 0;
  const std::int16_t slot = modItem_Add_To_Player(deal.player, copy, -1, 0);
  if (slot > 0) {
    ItemRecord& got = p.Inventory[slot];
    if (def.NotContainerable != 0) got.Quantity = 1;
    modItem_Send_Item(deal.player, got, kShowInSlot, slot);
    // A bought container comes empty.
    if (got.ContainerIndex != 0) {
      Containers.at(got.ContainerIndex) = BlankContainer;
      got.ContainerIndex = 0;
    }
  }
  modPlayer_Send_Stats2(deal.player);
  Tell_Bought(deal, qty, def, price);
  ItemRecord& got = p.Inventory.at(slot);
  Item_Line(line, kPlayerGood, slot, got);
  std::int32_t value = def.Value > 0 ? Half_Price(got.ItemID) : 0;
  value = Add32(value, Skill_Bonus(got, line));
  line.Value(value);
  Send_Line(deal.connection, line);
}

}  // namespace

bool Trade_Purchase(TradeDeal& deal, std::int16_t carry, std::int32_t qty) {
  PlayerRecord& p = PlayerAt(deal.player);
  PlayerRecord& t = PlayerAt(deal.trader);
  const MonsterDef& d = MonsterDefOrBlank(t.MonsterNo);
  Good g;
  if (!Choose(t, carry, qty, g)) return false;
  // A good that cannot share a stack is sold one at a time.
  if (!g.rune && ItemDefs.at(g.id).NotContainerable != 0 && qty > 1) qty = 1;
  const std::int32_t price = Price(deal, t, g, carry, qty);
  if (Refused(deal, p, g, qty, price)) return false;
  Pay(deal, t, price);
  if (g.rune) {
    Deliver_Rune(deal, p, t, d, g, carry, qty, price);
  } else {
    Deliver_Item(deal, p, t, d, g, carry, qty, price);
  }
  return true;
}
