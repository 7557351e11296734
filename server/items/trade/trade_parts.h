// The pieces of a secure trade shared between its requests and its exchange.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// Trade line actions.
inline constexpr std::uint8_t kTradeCancel = 0;
inline constexpr std::uint8_t kTradeAccept = 1;
inline constexpr std::uint8_t kTradeDone = 2;
inline constexpr std::uint8_t kTradeOffer = 10;
inline constexpr std::uint8_t kTradeWithdraw = 11;
inline constexpr std::uint8_t kTradePartnerOffer = 20;
inline constexpr std::uint8_t kTradePartnerWithdraw = 21;
inline constexpr std::uint8_t kTradeOwnItem = 30;
inline constexpr std::uint8_t kTradeOwnItemGone = 31;
inline constexpr int kTradeEntries = 12;

// The slot (1..100) of the character whose UUID the player's TradeUUID names
// and who trades with the player in turn; 0 when none. A partner who left and
// came back, or trades with someone else now, is no partner any more.
std::int16_t Trade_Partner(std::int16_t Index);
// No partner, no accept, no entries.
void Trade_Clear(std::int16_t Index);
// The item the player offered on entry n, as it was when offered.
ItemRecord& Trade_Offered(std::int16_t Index, int n);

void modPlayer_Send_Secure_Trade(std::int16_t Connection, ItemRecord Item, std::uint8_t Action, std::int16_t Slot,
                                 std::int32_t Quantity);
// P accepted last; both offers change hands, or neither when one no longer holds.
void modPlayer_Secure_Trade_Doit(std::int16_t P, std::int16_t Q);
void modPlayer_Secure_Trade_Swap_Item(std::int16_t Giver, std::int32_t Slot, std::int32_t Quantity,
                                      std::int16_t Receiver);
void modPlayer_Secure_Trade_Cancel(std::int16_t Connection);
// The cancel of player slot Index; his own window is told only with TellSelf.
void Trade_Cancel_Slot(std::int16_t Index, bool TellSelf);
