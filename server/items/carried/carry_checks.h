// What is asked before an item enters a character's pack: whether he already
// holds one of it, and whether something he holds excludes it. The checks
// only answer; the caller refuses in its own words.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// True when an item in the pack (or, unless SkipContainers, in a carried
// container) lists the candidate's number among its excluded items.
bool modItem_Check_Exclusion(std::int16_t Index, const ItemRecord& Candidate, bool SkipContainers);

// True when the character has an item of that number in the pack, in a
// carried container (unless SkipContainers) or on an equipment spot other
// than the two spares.
bool modItem_Currently_Holding(std::int16_t Index, std::int16_t ItemID, bool SkipContainers);
