/*
 * Handles a player's request to sell to a trader through Trade_Sale. Trade_Sale refuses sales to
 * another player's trader, warns an owner whose trader is too heavy to follow, and passes item
 * slots to Sell_Item and rune carries to Sell_Rune. Both run all their refusals before changing
 * anything, price the lot, then call Settle, which applies owner privilege and town tax and takes
 * the coins from the trader's purse. Only after Settle agrees do goods and coins move. The
 * trader's line of the good is then sent, followed by the player's line, both built in the shared
 * deal.line.
 */
#include <string>

#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried/carried_properties.h"
#include "items/carried/carry_checks.h"
#include "items/carried/economy.h"
#include "items/carried/rune_bag.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_views.h"
#include "items/map/item_messages.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/npc_trade_requests.h"
#include "npcs/trade_deals.h"
#include "npcs/trade_lines.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "protocol/text_colors.h"

namespace {

// Location codes given to modItem_Send_Item: 2 redraws a slot whose stack remains, and 3 takes the
// item out of the slot.
constexpr std::int32_t kShowInSlot = 2;
constexpr std::int32_t kTakeFromSlot = 3;
// An owned trader at or above this burden is warned that it cannot follow; a mule is exempt.
constexpr std::int32_t kFollowBurdenLimit = 5000;
// Logged when a nonzero price has no gold coin to pay in, and also handed to modItem_Pay_Gold.
constexpr char kNoCoinWarning[] = "WARNING_modItem_trade : iIndex = 0";

void Refuse(const TradeDeal& deal, const std::string& text) { Send_V_Text(deal.connection, text, kTextOrange, 0); }

// The coin must be a positive id within ItemDefs whose definition is marked defined.
bool Gold_Coin_Defined() {
  return GoldItemID > 0 && GoldItemID <= ItemDefs.Upper() && ItemDefs.at(GoldItemID).Defined != 0;
}

// The payment rules: free for the owner, town tax on top, out of the trader's
// purse. An NPC trader resells at the economy price, so the good loses the
// asking price its seller set. False when the sale is refused.
bool Settle(TradeDeal& deal, std::int32_t& price, ItemRecord* sold) {
  PlayerRecord& t = PlayerAt(deal.trader);
  const MonsterDef& d = MonsterDefOrBlank(t.MonsterNo);
  // A privileged deal costs 0, so the tax is 0 and the gold-coin check is skipped.
  if (deal.Privileged()) price = 0;
  // Tax is a fraction of the price. For example, 0.02 on 52 is 1.04, and CInt32(53.04) gives 53;
  // the purchase test shows 12.5 rounding to the even 12.
  const float tax = static_cast<float>(PlayerAt(deal.player).LastTaxTime * static_cast<double>(price));
  const std::int32_t taxed = CInt32(price + static_cast<double>(tax));
  // Without a coin to pay in, the sale is refused before anything changes
  // rather than taking the goods for nothing.
  if (taxed > 0 && !Gold_Coin_Defined()) {
    Add_Log(kNoCoinWarning);
    return false;
  }
  // The asking price is cleared before the purse check, so a seller refused for the trader's lack
  // of gold still loses it on his stack.
  if (sold != nullptr && t.OwnerUUID == 0) sold->CustomPrice = 0;
  price = taxed;
  deal.tax = tax;
  // The subtraction is done in 64 bits so it cannot wrap. A kind with UnlimitedGold skips this
  // check and its purse is left unchanged.
  if (std::int64_t{t.TraderGold} - price < 0 && d.UnlimitedGold == 0) {
    Send_V_Text(
        deal.connection,
        "Sorry, this trader does not have " + std::to_string(price) + " gold to buy your item(s). Try back later.",
        kTextCream, 0);
    return false;
  }
  if (d.UnlimitedGold == 0) t.TraderGold = Sub32(t.TraderGold, price);
  return true;
}

void Pay_Seller(const TradeDeal& deal, std::int32_t price) { modItem_Pay_Gold(deal.player, price, kNoCoinWarning); }

void Tell_Sold(const TradeDeal& deal, std::int16_t id, std::int32_t price) {
  Send_V_Text(deal.connection, "You sell " + ItemDefs.at(id).Name.Trimmed() + " for " + std::to_string(price) + " gold",
              kTextOrange, 0);
}

// The player's line of a good he sold out: its other fields repeat the
// trader's line sent just before.
void Sold_Out_Line(clsPktTraderItem& line, std::int16_t carry) {
  line.ItemType(kPlayerGone);
  line.CarryIndex(carry);
  line.ItemID(0);
  line.MagicWeaponDamage(0);
  line.Qty(0);
  line.Value(0);
}

bool Sell_Rune(TradeDeal& deal, std::int16_t carry, std::int32_t qty) {
  PlayerRecord& p = PlayerAt(deal.player);
  PlayerRecord& t = PlayerAt(deal.trader);
  const MonsterDef& d = MonsterDefOrBlank(t.MonsterNo);
  // Rune carries map to rune bag indexes from 1; carry 51 reads RuneBag[1] in the tests.
  const int r = carry - (kFirstRuneCarry - 1);
  const std::int16_t id = Rune_Item(r);
  // An undefined rune, or more than the player holds, ends silently with no text.
  if (id == 0 || qty > p.RuneBag[r]) return false;
  const ItemDef& def = ItemDefs.at(id);
  if (!(Trades_Group(d, def) || deal.Privileged() || d.TradeAllItems != 0) || def.Value < 0) {
    Refuse(deal, "This trader does not buy that item.");
    return false;
  }
  // kTraderRuneMax caps the trader's bag. With 190 held and a cap of 200, selling 11 is refused
  // with room for 10, and at 200 any sale gets the enough text.
  if (t.RuneBag[r] >= kTraderRuneMax) {
    Refuse(deal, "Sorry, I have enough of that item. Try back later.");
    return false;
  }
  if (t.RuneBag[r] + std::int64_t{qty} > kTraderRuneMax) {
    Refuse(deal, "Sorry, I only have room for " + std::to_string(kTraderRuneMax - t.RuneBag[r]) + " of that item");
    return false;
  }
  // Half of price × qty, rounded once for the whole lot: 10 runes at 6 give 30.
  std::int32_t price = CInt32(Mul32(modItem_Price(id), qty) / 2.0);
  // nullptr because a rune has no asking price to clear.
  if (!Settle(deal, price, nullptr)) return false;
  // Runes leave the player's bag only after Settle has taken the coins from the purse.
  p.RuneBag[r] = static_cast<std::uint8_t>(p.RuneBag[r] - qty);
  Pay_Seller(deal, price);
  t.RuneBag[r] = static_cast<std::uint8_t>(t.RuneBag[r] + qty);
  // The trader lists its rune at full price and the player's remaining runes at half price; both
  // show 0 for a rune of no value.
  Rune_Line(deal.line, kTraderGood, carry, id, t.RuneBag[r], def.Value > 0 ? modItem_Price(id) : 0);
  Send_Line(deal.connection, deal.line);
  Tell_Sold(deal, id, price);
  if (p.RuneBag[r] > 0) {
    Rune_Line(deal.line, kPlayerChanged, carry, id, p.RuneBag[r], def.Value > 0 ? Half_Price(id) : 0);
  } else {
    Sold_Out_Line(deal.line, carry);
  }
  Send_Line(deal.connection, deal.line);
  modItem_Send_RuneBag(deal.player);
  return true;
}

// The checks of an item sale in their order; true when one refused.
bool Item_Refused(const TradeDeal& deal, ItemRecord& item, std::int32_t qty, bool& ownSlot) {
  const PlayerRecord& t = PlayerAt(deal.trader);
  const MonsterDef& d = MonsterDefOrBlank(t.MonsterNo);
  const ItemDef& def = ItemDefs.at(item.ItemID);
  // No drop is checked first, so such an item gets its own text even when the trader would not buy
  // its group.
  if (def.NoDrop != 0) {
    Refuse(deal, "Sorry, this item is a NO DROP item");
    return true;
  }
  // The item is accepted if the kind trades its group, if the deal is privileged, or if the kind
  // trades all items and the item passes modMonster_Trade_All_Items_Check. A negative Value
  // refuses it regardless.
  const bool accepted =
      Trades_Group(d, def) || deal.Privileged() || (modMonster_Trade_All_Items_Check(item) && d.TradeAllItems != 0);
  if (!accepted || def.Value < 0) {
    Refuse(deal, "This trader does not buy that item.");
    return true;
  }
  // A stack with a container record is refused unless that container is empty.
  if (item.ContainerIndex > 0 && modItem_Is_Container_Empty(item.ContainerIndex) == 0) {
    Refuse(deal, "Container must be empty before selling.");
    return true;
  }
  if (def.TraderMax > 0) {
    // The owner stocks his own trader without limit.
    std::int16_t count = 0;
    if (deal.Privileged()) {
      // Starting the owner's count at -qty makes count + qty equal 0, so with a positive TraderMax
      // neither limit check can refuse him.
      count = CInt16(-static_cast<double>(qty));
    } else {
      // Counts every stack of this id the trader holds. 12 + 8 = 20 meets a TraderMax of 20 and
      // refuses; 18 held with 5 offered gives room for 2.
      for (const ItemRecord& held : t.Inventory) {
        if (held.ItemID == item.ItemID) count = Add16(count, held.Quantity);
      }
    }
    if (def.TraderMax <= count) {
      Refuse(deal, "Sorry, I have enough of that item. Try back later.");
      return true;
    }
    if (count + std::int64_t{qty} > def.TraderMax) {
      Refuse(deal, "Sorry, I only have room for " + std::to_string(def.TraderMax - count) + " of that item");
      return true;
    }
  }
  // An item with any of Data1 to Data4 set keeps its own slot, so room is asked for one separate
  // item. Otherwise room is asked for the player's whole stack, whatever qty is.
  ownSlot = item.Data1 != 0 || item.Data2 != 0 || item.Data3 != 0 || item.Data4 != 0;
  const bool room = ownSlot ? modItem_Room_On_Player(deal.trader, 0, 1)
                            : modItem_Room_On_Player(deal.trader, item.ItemID, item.Quantity);
  if (!room) {
    Refuse(deal, "Sorry, this traders inventory is full. Try back later.");
    return true;
  }
  // The quantity is checked last, so a bad quantity still meets the earlier refusals first.
  if (qty > item.Quantity || qty < 1) {
    Refuse(deal, "Invalid sell quantity");
    return true;
  }
  return false;
}

bool Sell_Item(TradeDeal& deal, std::int16_t carry, std::int32_t qty) {
  PlayerRecord& p = PlayerAt(deal.player);
  PlayerRecord& t = PlayerAt(deal.trader);
  ItemRecord& item = p.Inventory[carry];
  // An empty slot ends silently.
  if (item.ItemID == 0) return false;
  bool ownSlot = false;
  if (Item_Refused(deal, item, qty, ownSlot)) return false;
  const std::int16_t id = item.ItemID;
  const ItemDef& def = ItemDefs.at(id);
  // Full price of the lot, halved unless NoEconomyValueDrop is set: 3 arrows at 7 give 21, and
  // CInt32(10.5) gives 10.
  std::int32_t price = Mul32(modItem_Price(id), qty);
  if (def.NoEconomyValueDrop == 0) price = CInt32(price / 2.0);
  // The skill bonus is added once per lot: a sword worth 100 with skill value 1 sells for 50 + 20,
  // plus 100 more if Data3 is set.
  if (modItem_Got_Skill_Bonus(item) != 0) {
    price = Add32(price, Mul16(item.Data2, Settings.ITEMSKILLBONUSVALUE));
    if (item.Data3 != 0) price = Add32(price, 100);
  }
  if (!Settle(deal, price, &item)) return false;

  // Settle has passed, so the stack shrinks and copy becomes the lot handed to the trader.
  item.Quantity -= qty;
  ItemRecord copy = item;
  copy.Quantity = qty;
  // When part of the stack remains, the player's burden drops by Burden × qty here and the slot is
  // redrawn. The last unit is instead taken out through modItem_Remove_From_Player.
  if (item.Quantity > 0) {
    // A container record belongs to one item: the part sold takes none along.
    copy.ContainerIndex = 0;
    p.Burden = Sub32(p.Burden, Mul32(def.Burden, qty));
    modItem_Send_Item(deal.player, item, kShowInSlot, carry);
  } else {
    modItem_Send_Item(deal.player, item, kTakeFromSlot, carry);
    modItem_Remove_From_Player(deal.player, carry, 0, -1, qty);
  }
  modPlayer_Send_Stats(deal.player);
  Pay_Seller(deal, price);

  // Containers, own-slot items and NotContainerable goods are added with 0; every other good is
  // added with -1.
  const bool merge = !(def.Class == ItemClassContainer || ownSlot || def.NotContainerable != 0);
  const std::int16_t s = modItem_Add_To_Player(deal.trader, copy, 0, merge ? -1 : 0);
  // s is the trader's slot that received the lot, read back so the line describes the stack there.
  ItemRecord& got = t.Inventory.at(s);
  got.NotMovable = 0;
  got.NoDegrade = 0;
  clsPktTraderItem& line = deal.line;
  Item_Line(line, kTraderGood, s, got);
  // The trader's line shows the full price plus Skill_Bonus, replaced entirely by an asking price
  // above 0, such as an owner's 25 in the tests.
  std::int32_t value = def.Value > 0 ? modItem_Price(id) : 0;
  value = Add32(value, Skill_Bonus(got, line));
  if (got.CustomPrice > 0) value = got.CustomPrice;
  line.Value(value);
  Send_Line(deal.connection, line);
  Tell_Sold(deal, id, price);

  // The slot is read again because modItem_Remove_From_Player may have emptied it.
  ItemRecord& left = p.Inventory[carry];
  if (left.Quantity <= 0) {
    // deal.line still holds the trader's line here, which the sold-out line is built on; a
    // remaining stack instead gets half price plus its skill bonus.
    Sold_Out_Line(line, carry);
  } else {
    Item_Line(line, kPlayerChanged, carry, left);
    std::int32_t half = ItemDefs.at(left.ItemID).Value > 0 ? Half_Price(left.ItemID) : 0;
    half = Add32(half, Skill_Bonus(left, line));
    line.Value(half);
  }
  Send_Line(deal.connection, line);
  return true;
}

}  // namespace

// Carries outside both ranges return false without any message.
bool Trade_Sale(TradeDeal& deal, std::int16_t carry, std::int32_t qty) {
  const PlayerRecord& t = PlayerAt(deal.trader);
  // Only a privileged deal, as the owner's is in the tests, may sell to a trader with an owner.
  if (t.OwnerUUID > 0 && !deal.Privileged()) {
    Refuse(deal, "You may not sell to a player controled trader.");
    return false;
  }
  // This is a warning only: the monster is sent home and the sale goes on.
  if (t.OwnerUUID > 0 && t.Burden >= kFollowBurdenLimit && t.MonsterNo != MuleDefNo) {
    Refuse(deal, "Warning: Your trader is over 5000 burden and cannot move/follow.");
    Monsters.at(t.MonsterIndex).Mode = MonsterModeHome;
  }
  if (carry >= 1 && carry <= kTradeSlots) return Sell_Item(deal, carry, qty);
  if (carry >= kFirstRuneCarry && carry <= kLastRuneCarry) return Sell_Rune(deal, carry, qty);
  return false;
}
