// One trade request between a character and his trading partner, as the
// purchase and the sale carry it out. Each request builds its window lines in
// one message of its own: a field a step leaves unwritten repeats the line
// sent before it in the same request.
#pragma once

#include <cstdint>

#include "protocol/messages/trade_messages.h"

struct TradeDeal {
  std::int16_t connection = 0;
  std::int16_t player = 0;  // Player slots
  std::int16_t trader = 0;
  bool owner = false;  // the player bought this trader
  bool guild = false;  // the trader is his guild's and he may run it
  float tax = 0;       // the town tax of the transaction, handed to the guild at the end
  clsPktTraderItem line;

  bool Privileged() const { return owner || guild; }
};

// True when the transaction was carried out (the closing steps follow); false
// after a refusal (told) or a request that names nothing (silent).
bool Trade_Purchase(TradeDeal& deal, std::int16_t carry, std::int32_t qty);
bool Trade_Sale(TradeDeal& deal, std::int16_t carry, std::int32_t qty);
