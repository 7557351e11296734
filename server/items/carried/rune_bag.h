// The rune bag: a character carries runes as counts of 100 kinds, at most
// 200 of each, not as pack items. Adding a rune item to the bag is declared
// with the item adds (items/item_adds.h), moving the pack's runes into it
// with the carried items (items/carried_items.h), and the drop-rune request
// with the item requests (items/item_requests.h).
#pragma once

#include <cstdint>

inline constexpr int kRuneKinds = 100;
inline constexpr int kRunesPerKind = 200;

// Sends the 100 counts to the character's client.
void modItem_Send_RuneBag(std::int16_t slot);
