// Slot machines: a bet of 1 to 100 gold on three weighted reels, paid from
// the machine's own reserve of gold (modItemUse_Slot, declared with the other
// use kinds in itemuse/item_use_calls.h). The reels and the pay table are
// here for the spin and its tests.
#pragma once

#include <cstdint>

// The symbol a reel shows for a draw v of 0 .. 99 + the machine's spread:
// 5..9 is 4, 10..19 is 3, 20..39 is 2, 40..69 is 1, anything else the blank 0.
int Slot_Symbol(std::int64_t v);

// What the reels pay on a bet, before the machine's payout rate: 0 for a loss.
std::int64_t Slot_Table_Win(int reel1, int reel2, int reel3, std::int64_t bet);
