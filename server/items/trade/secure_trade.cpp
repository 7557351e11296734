/*
 * Runs secure trades between two online characters in response to the client's trade packets. A
 * start request finds the named player and checks rank, consent, distance and that he is not
 * already trading. It then links the two by writing each one's UUID into the other's TradeUUID and
 * sends each his own pack. Offers and withdrawals fill TradeSlot, TradeQty and a copy of the
 * offered item for each entry, and are refused once either side has accepted. An accept sets
 * TradeState, and when the partner has accepted too, both slots go to modPlayer_Secure_Trade_Doit.
 * A changed offered slot takes both accepts back, and a cancel or a leave clears both sides.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/error_guard.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/misc/misc_geometry.h"
#include "core/transport/send.h"
#include "items/item_requests.h"
#include "items/trade/secure_trade.h"
#include "items/trade/trade_parts.h"
#include "players/player_record.h"
#include "protocol/messages/trade_messages.h"

namespace {

constexpr std::int32_t kTradeColour = 6;
// Only player slots 1 to 100 are searched for a trading partner or checked for an accept.
constexpr int kLastTradingSlot = 100;
// Only inventory slots 1 to 50 can be offered or are sent at the start.
constexpr int kPackSlots = 50;
constexpr const char* kOfferChanged = "An offered item has changed. Both sides must accept again.";

std::int16_t SlotOf(std::int16_t Connection) { return ClientAt(Connection).PlayerIndex; }

void Tell(std::int16_t Connection, const std::string& text) { Send_V_Text(Connection, text, kTradeColour, 0); }

// Expects wanted already upper-cased and trimmed. The first in-use slot whose trimmed, upper-cased
// name matches wins, and 0 means no match, since slot 0 is never searched.
std::int16_t Find_By_Name(const std::string& wanted) {
  const int last = Player.Upper() < kLastTradingSlot ? Player.Upper() : kLastTradingSlot;
  for (int i = 1; i <= last; ++i) {
    const PlayerRecord& p = PlayerAt(i);
    if (p.InUse != 0 && UCaseAscii(p.Name.Trimmed()) == wanted) return static_cast<std::int16_t>(i);
  }
  return 0;
}

// True when the caller has accepted, or when any in-use player pointing at the caller's UUID has.
// The Guard default is true, so an error here blocks the offer change instead of allowing it.
bool Accepted(std::int16_t Connection) {
  return Guard<bool>("modPlayer_Secure_Trade_Accepted", true, [&] {
    const PlayerRecord& c = PlayerAt(SlotOf(Connection));
    if (c.TradeState != 0) return true;
    const int last = Player.Upper() < kLastTradingSlot ? Player.Upper() : kLastTradingSlot;
    for (int i = 1; i <= last; ++i) {
      const PlayerRecord& p = PlayerAt(i);
      // The c.UUID check matters because a zero UUID would match every player whose TradeUUID is
      // 0.
      if (p.InUse != 0 && c.UUID != 0 && p.TradeUUID == c.UUID && p.TradeState != 0) return true;
    }
    return false;
  });
}

// Adds qty of pack slot s to the caller's offer. An entry already holding s is reused; otherwise
// the first free entry is taken, and when all kTradeEntries are in use the request is dropped
// without a reply.
void Add(std::int16_t Connection, const clsPktSecureTrade& request) {
  const std::int16_t index = SlotOf(Connection);
  PlayerRecord& c = PlayerAt(index);
  const std::int16_t s = request.CarryIndex();
  const std::int32_t qty = request.Qty();
  if (c.TradeUUID == 0) return;
  if (s < 1 || s > kPackSlots) return;
  const ItemRecord& item = c.Inventory.at(s);
  if (item.ItemID == 0 || qty < 1 || qty > item.Quantity) return;
  int entry = 0;
  for (int n = 1; n <= kTradeEntries && entry == 0; ++n) {
    if (c.TradeSlot.at(n) == s) entry = n;
  }
  for (int n = 1; n <= kTradeEntries && entry == 0; ++n) {
    if (c.TradeSlot.at(n) == 0) entry = n;
  }
  if (entry == 0) return;
  // A newly claimed entry starts from zero; a reused entry keeps what was offered before.
  if (c.TradeSlot.at(entry) != s) c.TradeQty.at(entry) = 0;
  c.TradeSlot.at(entry) = s;
  // Summed in 64 bits so two large quantities cannot overflow. The result is capped at the stack:
  // with a stack of 10, offers of 6 and then 7 leave 10.
  const std::int64_t total = std::int64_t{c.TradeQty.at(entry)} + qty;
  c.TradeQty.at(entry) = static_cast<std::int32_t>(total > item.Quantity ? item.Quantity : total);
  // Keeps a copy of the item, so a withdraw still works after the stack has left the pack.
  Trade_Offered(index, entry) = item;
  const std::int32_t offered = c.TradeQty.at(entry);
  modPlayer_Send_Secure_Trade(Connection, item, kTradeOffer, s, offered);
  // With the whole stack offered, the trader's own pack view shows the slot as gone; otherwise it
  // shows what is left.
  if (offered == item.Quantity) {
    modPlayer_Send_Secure_Trade(Connection, item, kTradeOwnItemGone, s, 0);
  } else {
    modPlayer_Send_Secure_Trade(Connection, item, kTradeOwnItem, s, item.Quantity - offered);
  }
  // With no partner found, only the trader's own view is updated.
  const std::int16_t partner = Trade_Partner(index);
  if (partner != 0) {
    modPlayer_Send_Secure_Trade(PlayerAt(partner).ConnectionIndex, item, kTradePartnerOffer, s, offered);
  }
}

// Takes pack slot s out of the offer entirely, whatever quantity was offered, and clears the entry
// and its saved copy.
void Remove(std::int16_t Connection, const clsPktSecureTrade& request) {
  const std::int16_t index = SlotOf(Connection);
  PlayerRecord& c = PlayerAt(index);
  const std::int16_t s = request.CarryIndex();
  if (c.TradeUUID == 0 || s < 1 || s > kPackSlots) return;
  int entry = 0;
  for (int n = 1; n <= kTradeEntries && entry == 0; ++n) {
    if (c.TradeSlot.at(n) == s) entry = n;
  }
  if (entry == 0) return;
  // A stack that left the pack after it was offered can still be taken out
  // of the offer; else the entry would block every exchange until a cancel.
  const ItemRecord item = c.Inventory.at(s).ItemID != 0 ? c.Inventory.at(s) : Trade_Offered(index, entry);
  // Checked before the entry is cleared. The own pack view only gets the stack back when it is
  // still there.
  const bool inPack = c.Inventory.at(s).ItemID != 0;
  c.TradeSlot.at(entry) = 0;
  c.TradeQty.at(entry) = 0;
  Trade_Offered(index, entry) = ItemRecord{};
  modPlayer_Send_Secure_Trade(Connection, item, kTradeWithdraw, s, 0);
  if (inPack) modPlayer_Send_Secure_Trade(Connection, item, kTradeOwnItem, s, item.Quantity);
  const std::int16_t partner = Trade_Partner(index);
  if (partner != 0) {
    modPlayer_Send_Secure_Trade(PlayerAt(partner).ConnectionIndex, item, kTradePartnerWithdraw, s, 0);
  }
}

// Marks the caller as accepted, then completes the trade or tells the partner.
void Accept(std::int16_t Connection) {
  const std::int16_t index = SlotOf(Connection);
  PlayerRecord& c = PlayerAt(index);
  // An accept outside a trade would stay on the record and freeze nothing.
  if (c.TradeUUID == 0) return;
  // Set before the partner check, so the accept still stands if the partner accepts later.
  c.TradeState = -1;
  // Only a pair that still points at each other trades: the partner may
  // have left, or opened a trade with someone else since.
  const std::int16_t partner = Trade_Partner(index);
  if (partner == 0) return;
  const PlayerRecord& q = PlayerAt(partner);
  // Both sides have accepted, so the exchange runs. Otherwise the partner is only told of this
  // accept.
  if (q.TradeState != 0) {
    modPlayer_Secure_Trade_Doit(index, partner);
  } else {
    modPlayer_Send_Secure_Trade(q.ConnectionIndex, ItemRecord{}, kTradeAccept, 0, 0);
  }
}

}  // namespace

// The partner is cleared and told first, then this slot is cleared. TellSelf is false when the
// trader is leaving the world.
void Trade_Cancel_Slot(std::int16_t Index, bool TellSelf) {
  const std::int16_t partner = Trade_Partner(Index);
  if (partner != 0) {
    Trade_Clear(partner);
    modPlayer_Send_Secure_Trade(PlayerAt(partner).ConnectionIndex, ItemRecord{}, kTradeCancel, 0, 0);
  }
  Trade_Clear(Index);
  if (TellSelf) modPlayer_Send_Secure_Trade(PlayerAt(Index).ConnectionIndex, ItemRecord{}, kTradeCancel, 0, 0);
}

void modPlayer_Secure_Trade_Cancel(std::int16_t Connection) { Trade_Cancel_Slot(SlotOf(Connection), true); }

// Does nothing unless the character is linked to a trade.
void modPlayer_Secure_Trade_Leave(std::int16_t Index) {
  Guard("modPlayer_Secure_Trade_Leave", [&] {
    if (PlayerAt(Index).TradeUUID != 0) Trade_Cancel_Slot(Index, false);
  });
}

// Returns unless Index is in 1 to 100, the character is trading, the slot is in 1 to 50 and named
// by an offer entry, and at least one side has accepted. Then both accepts are reset and both
// traders are told.
void modPlayer_Secure_Trade_Slot_Changed(std::int16_t Index, std::int32_t Slot) {
  Guard("modPlayer_Secure_Trade_Slot_Changed", [&] {
    if (Index < 1 || Index > kLastTradingSlot) return;
    PlayerRecord& c = PlayerAt(Index);
    if (c.TradeUUID == 0 || Slot < 1 || Slot > kPackSlots) return;
    bool offered = false;
    for (int n = 1; n <= kTradeEntries; ++n) offered = offered || c.TradeSlot.at(n) == Slot;
    if (!offered) return;
    const std::int16_t partner = Trade_Partner(Index);
    const bool partnerAccepted = partner != 0 && PlayerAt(partner).TradeState != 0;
    // With no accept on either side there is nothing to take back, so no message is sent.
    if (c.TradeState == 0 && !partnerAccepted) return;
    c.TradeState = 0;
    Tell(c.ConnectionIndex, kOfferChanged);
    if (partner != 0) {
      PlayerAt(partner).TradeState = 0;
      Tell(PlayerAt(partner).ConnectionIndex, kOfferChanged);
    }
  });
}

// Offer and withdraw requests are ignored once either side has accepted, which freezes the offers
// until a change resets the accepts. Unknown actions are ignored.
void modPlayer_Secure_Trade(std::int16_t Connection, const clsPktSecureTrade& request) {
  Guard("modPlayer_Secure_Trade", [&] {
    switch (request.Action()) {
      case kTradeCancel:
        modPlayer_Secure_Trade_Cancel(Connection);
        break;
      case kTradeAccept:
        Accept(Connection);
        break;
      case kTradeOffer:
        if (!Accepted(Connection)) Add(Connection, request);
        break;
      case kTradeWithdraw:
        if (!Accepted(Connection)) Remove(Connection, request);
        break;
      default:
        break;
    }
  });
}

// Checks run in order: the name exists, rank, consent, distance and level, then the target is
// free. Each failure ends the request, most of them with a message to the asker.
void modPlayer_Start_Secure_Trade(std::int16_t Connection, const clsPktStartSecureTrade& request) {
  Guard("modPlayer_Start_Secure_Trade", [&] {
    const std::int16_t r = SlotOf(Connection);
    PlayerRecord& asker = PlayerAt(r);
    // A name padded with NULs instead of blanks ends at the first NUL.
    std::string typed = request.Name();
    // find returns npos when there is no NUL, so min keeps the whole name.
    typed.resize(std::min(typed.size(), typed.find('\0')));
    const std::int16_t t = Find_By_Name(UCaseAscii(TrimBlanks(typed)));
    if (t == 0) {
      Tell(Connection, "Player does not exist or is not online.");
      return;
    }
    PlayerRecord& wanted = PlayerAt(t);
    // Only an ultra admin may trade with himself. An admin who is not an ultra admin can neither
    // ask for a trade nor be asked.
    if (t == r && asker.UltraAdmin == 0) return;
    if (wanted.Admin != 0 && wanted.UltraAdmin == 0) return;
    if (asker.Admin != 0 && asker.UltraAdmin == 0) return;
    // A character refuses until he turns secure trade on with /securetrade.
    if (wanted.AcceptSecureTrade == 0) {
      Tell(Connection, "This player is NOT accepting secure trades.");
      Tell(wanted.ConnectionIndex, std::string(asker.Name.Trimmed())
                                       .append(" is trying to do secure trade with you. Use /securetrade to "
                                               "enable or disable"));
      return;
    }
    // Fails when the distance is more than 2 or the two are on different Z levels.
    if (modMisc_Dist(wanted.Xpos, wanted.Ypos, asker.Xpos, asker.Ypos) > 2 || wanted.Zpos != asker.Zpos) {
      Tell(Connection, "Secure Trade failed... get closer.");
      return;
    }
    if (wanted.TradeUUID != 0) {
      Tell(Connection, "This player is already trading.");
      return;
    }
    // The asker's old trade ends first, so its old partner is not left
    // pointing at someone who now trades with another.
    if (asker.TradeUUID != 0) modPlayer_Secure_Trade_Cancel(Connection);
    // Both sides are cleared before linking, so no offer or accept from an earlier trade carries
    // over.
    Trade_Clear(t);
    Trade_Clear(r);
    wanted.TradeUUID = asker.UUID;
    asker.TradeUUID = wanted.UUID;
    clsPktStartSecureTrade toAsker;
    toAsker.Name(wanted.Name.Raw());
    Send_Data(Connection, toAsker.Outgoing(), -1, -1);
    clsPktStartSecureTrade toWanted;
    toWanted.Name(asker.Name.Raw());
    Send_Data(wanted.ConnectionIndex, toWanted.Outgoing(), -1, -1);
    // One loop sends each trader the filled slots of his own pack, 1 to 50, at full quantity.
    for (std::int16_t s = 1; s <= kPackSlots; ++s) {
      const ItemRecord& theirs = wanted.Inventory.at(s);
      if (theirs.ItemID != 0) modPlayer_Send_Secure_Trade(wanted.ConnectionIndex, theirs, kTradeOwnItem, s, theirs.Quantity);
      const ItemRecord& mine = asker.Inventory.at(s);
      if (mine.ItemID != 0) modPlayer_Send_Secure_Trade(Connection, mine, kTradeOwnItem, s, mine.Quantity);
    }
    Add_Log(std::string("SECURE TRADE START :").append(wanted.Name.Trimmed()).append(" to ").append(asker.Name.Trimmed()));
  });
}
