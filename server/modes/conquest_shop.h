// The conquest shop: what points buy. Entry i is shop number i + 1; a
// purchase is marked for good in the buyer's KnownSpells byte of that number
// and brings its item back at every reset of his kit.
#pragma once

#include <cstdint>

#include "players/bounded_array.h"

struct ConquestBuyItem {
  std::int16_t InUse = 0;  // -1 for a shop entry
  std::int16_t ItemDefID = 0;
  std::int32_t Quantity = 0;
  std::int32_t Cost = 0;
};

extern BoundedArray<ConquestBuyItem, 0, 299> ConquestBuyList;

// Fills the shop, once at start-up.
void modConquest_Init();
