/*
 * Carries out an accepted secure trade. modPlayer_Secure_Trade_Doit first uses Offer_Holds to
 * check that every entry of both players still matches the record stored when it was offered. If
 * either check fails, both sides are told, both trades are cleared and nothing moves. Otherwise
 * the entries are copied out, both trades are cleared, and modPlayer_Secure_Trade_Swap_Item moves
 * each entry in turn, P's before Q's at each entry number.
 */
#include <cstdint>

#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/trade/trade_parts.h"
#include "players/player_record.h"

namespace {

// Item message codes: kPut shows an item in a slot and kTake clears one.
constexpr std::int32_t kPut = 2;
constexpr std::int32_t kTake = 3;
constexpr int kPackSlots = 50;

// True when every entry of the player still names what was offered: the
// same record in the slot, holding at least the quantity.
bool Offer_Holds(std::int16_t Index) {
  PlayerRecord& p = PlayerAt(Index);
  for (int n = 1; n <= kTradeEntries; ++n) {
    const std::int16_t s = p.TradeSlot.at(n);
    // Empty entries are skipped.
    if (s == 0 || p.TradeQty.at(n) <= 0) continue;
    if (s < 1 || s > kPackSlots) return false;
    const ItemRecord& now = p.Inventory.at(s);
    // The stored record takes the current quantity so that the comparison ignores quantity, and
    // the quantity is then checked against the entry instead. Example: 5 offered from a stack that
    // now holds 2 fails.
    ItemRecord then = Trade_Offered(Index, n);
    then.Quantity = now.Quantity;
    if (now.ItemID == 0 || !(now == then) || p.TradeQty.at(n) > now.Quantity) return false;
  }
  return true;
}

}  // namespace

void modPlayer_Secure_Trade_Swap_Item(std::int16_t Giver, std::int32_t Slot, std::int32_t Quantity,
                                      std::int16_t Receiver) {
  if (Slot < 1 || Slot > kPackSlots) return;
  PlayerRecord& g = PlayerAt(Giver);
  ItemRecord& item = g.Inventory.at(Slot);
  ItemRecord copy = item;
  copy.Quantity = Quantity;
  // got is the receiver's slot. When it is not positive, no item message goes to the receiver.
  const std::int16_t got = modItem_Add_To_Player(Receiver, copy, -1, 0);
  if (got > 0) modItem_Send_Item(Receiver, PlayerAt(Receiver).Inventory.at(got), kPut, got);
  // Giving the whole stack, or more, empties the giver's slot.
  if (Quantity >= item.Quantity) {
    modItem_Remove_From_Player(Giver, Slot, -1, -1, 0);
    ItemRecord blank = BlankItem;
    modItem_Send_Item(Giver, blank, kTake, Slot);
    return;
  }
  item.Quantity -= Quantity;
  // Burden drops by quantity times the item's burden, computed in 64 bits and floored at 0.
  // Administrators' burden is left alone. Example: 10 arrows at burden 10, giving 3, leaves 7.
  if (g.Admin == 0) {
    const std::int64_t burden = std::int64_t{g.Burden} - std::int64_t{Quantity} * ItemDefOrBlank(item.ItemID).Burden;
    g.Burden = static_cast<std::int32_t>(burden > 0 ? burden : 0);
  }
  modItem_Send_Item(Giver, item, kPut, Slot);
}

void modPlayer_Secure_Trade_Doit(std::int16_t P, std::int16_t Q) {
  PlayerRecord& p = PlayerAt(P);
  PlayerRecord& q = PlayerAt(Q);
  if (!Offer_Holds(P) || !Offer_Holds(Q)) {
    const std::int16_t cp = p.ConnectionIndex;
    const std::int16_t cq = q.ConnectionIndex;
    Send_V_Text(cp, "Secure trade cancelled: an offered item has changed.", 6, 0);
    Send_V_Text(cq, "Secure trade cancelled: an offered item has changed.", 6, 0);
    Trade_Clear(P);
    Trade_Clear(Q);
    modPlayer_Send_Secure_Trade(cp, ItemRecord{}, kTradeCancel, 0, 0);
    modPlayer_Send_Secure_Trade(cq, ItemRecord{}, kTradeCancel, 0, 0);
    return;
  }
  // The offers are taken off the records before anything moves, so the slot
  // changes of the hand-over itself are not taken for changes to an offer.
  struct Entry {
    std::int16_t slot;
    std::int32_t qty;
  };
  Entry fromP[kTradeEntries + 1];
  Entry fromQ[kTradeEntries + 1];
  for (int n = 1; n <= kTradeEntries; ++n) {
    fromP[n] = {p.TradeSlot.at(n), p.TradeQty.at(n)};
    fromQ[n] = {q.TradeSlot.at(n), q.TradeQty.at(n)};
  }
  Trade_Clear(P);
  Trade_Clear(Q);
  // At each entry number P's item moves before Q's, so a slot freed by one hand-over can take the
  // next item.
  for (int n = 1; n <= kTradeEntries; ++n) {
    if (fromP[n].slot != 0 && fromP[n].qty > 0) modPlayer_Secure_Trade_Swap_Item(P, fromP[n].slot, fromP[n].qty, Q);
    if (fromQ[n].slot != 0 && fromQ[n].qty > 0) modPlayer_Secure_Trade_Swap_Item(Q, fromQ[n].slot, fromQ[n].qty, P);
  }
  modPlayer_Send_Secure_Trade(p.ConnectionIndex, ItemRecord{}, kTradeDone, 0, 0);
  modPlayer_Send_Secure_Trade(q.ConnectionIndex, ItemRecord{}, kTradeDone, 0, 0);
}
