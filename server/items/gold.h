// The gold a character carries: the gold-coin stacks of his inventory (money
// of value 1), counted and paid from. Purchases everywhere pay through here.
#pragma once

#include <cstdint>

// The gold coins in the inventory of player slot Index.
std::int32_t modPlayer_Total_Gold(std::int16_t Index);

// Takes Amount gold from the coin stacks in slot order, telling the client of
// each slot touched. False, with nothing changed, when the character carries
// less or Amount is negative (paying it would create gold).
bool modPlayer_Reduce_Gold(std::int16_t Index, std::int32_t Amount);
