// Trading with NPC traders, bought traders and mules: the window that opens
// when a character looks at one, and the purchases and sales its client asks
// for afterwards with the trader recorded in PlayerRecord.NPCTrading.
#pragma once

#include <cstdint>

#include "items/item_record.h"

class clsPktTrade;

// One purchase (TradeType 0) or sale (any other) of the connection's
// character with his trading partner.
void modMonster_Trade(std::int16_t index, const clsPktTrade& request);

// Opens the trade window of the character in slot with the trader: the
// refusals, the head, then the lines of what the trader would buy of his and
// of what the trader sells, each with the price of one unit.
void modMonster_Start_Trade(std::int16_t slot, std::int16_t trader);

// True for the classes a TRADEALLITEMS trader buys whatever its groups:
// weapons, armour, food, wands, shields, ore, ammunition, jewelry, runes, rafts.
bool modMonster_Trade_All_Items_Check(const ItemRecord& item);
