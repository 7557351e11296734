// Trading with NPC traders and mules, secure trade between players, and the
// spin of a slot machine.
//
// Line keys (CarryIndex, and Data1 of a trade request): 1..50 an inventory
// slot, 51..150 the rune kind key - 50.
#pragma once

#include "protocol/message_fields.h"

// The head of a trader's window; the names are 20-character fields.
class clsPktTradeInfo final : public WireMessage {
 public:
  clsPktTradeInfo() : WireMessage(50) {}
#define TM_FIELDS(F)           \
  F(1, 20, FStr, Name1)        \
  F(21, 20, FStr, Name2)       \
  F(41, 9, Dec9, Gold2)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// One line of a trader's window. ItemType: tens 0 the trader's stock, 10 the
// player's goods; units 0 a whole line, 1 remove it, 2 its new quantity.
class clsPktTraderItem final : public WireMessage {
 public:
  clsPktTraderItem() : WireMessage(49) {}
#define TM_FIELDS(F)                    \
  F(1, 1, U8, ItemType)                 \
  F(2, 2, I16, ItemID)                  \
  F(4, 1, U8, MagicWeaponDamage)        \
  F(5, 1, U8, Quality)                  \
  F(6, 1, U8, SpellID)                  \
  F(7, 1, U8, CarryIndex)               \
  F(8, 9, Dec9, Value)                  \
  F(17, 1, U8, SkillID)                 \
  F(18, 2, I16, SkillValue)             \
  F(20, 9, Dec9, Qty)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// TradeType 0 buys from the trader; any other value sells to it.
class clsPktTrade final : public WireMessage {
 public:
  clsPktTrade() : WireMessage(51) {}
#define TM_FIELDS(F)           \
  F(1, 1, U8, TradeType)       \
  F(2, 2, I16, Data1)          \
  F(4, 9, Dec9, Qty)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktStartSecureTrade final : public WireMessage {
 public:
  clsPktStartSecureTrade() : WireMessage(76) {}
#define TM_FIELDS(F) F(1, 20, FStr, Name)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// A step of a secure trade: the trader line's layout with Action in place of
// ItemType, and SpellValue after it.
class clsPktSecureTrade final : public WireMessage {
 public:
  clsPktSecureTrade() : WireMessage(75) {}
#define TM_FIELDS(F)                    \
  F(1, 1, U8, Action)                   \
  F(2, 2, I16, ItemID)                  \
  F(4, 1, U8, MagicWeaponDamage)        \
  F(5, 1, U8, Quality)                  \
  F(6, 1, U8, SpellID)                  \
  F(7, 1, U8, CarryIndex)               \
  F(8, 9, Dec9, Value)                  \
  F(17, 1, U8, SkillID)                 \
  F(18, 2, I16, SkillValue)             \
  F(20, 9, Dec9, Qty)                   \
  F(29, 1, U8, SpellValue)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktGamble final : public WireMessage {
 public:
  clsPktGamble() : WireMessage(59) {}
#define TM_FIELDS(F)          \
  F(1, 1, U8, Slot1)          \
  F(2, 1, U8, Slot2)          \
  F(3, 1, U8, Slot3)          \
  F(4, 9, Dec9, Winnings)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};
