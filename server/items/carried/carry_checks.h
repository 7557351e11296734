// What is asked before an item enters a character's pack or is armed, and the
// merge of a pack's stacks of one item into one slot. The checks only answer;
// the caller refuses in its own words.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// True when the pack can take Quantity of ItemID: an empty slot, or a
// stackable stack of it that stays within ITEMSTACKLIMIT. A negative Quantity
// is refused. Burden is not considered.
bool modItem_Room_On_Player(std::int16_t Index, std::int16_t ItemID, std::int32_t Quantity);

// True when an item in the pack (or, unless SkipContainers, in a carried
// container) lists the candidate's number among its excluded items.
bool modItem_Check_Exclusion(std::int16_t Index, const ItemRecord& Candidate, bool SkipContainers);

// True when the character has an item of that number in the pack, in a
// carried container (unless SkipContainers) or on an equipment spot other
// than the two spares.
bool modItem_Currently_Holding(std::int16_t Index, std::int16_t ItemID, bool SkipContainers);

// Merges the pack's other plain stacks of the item in Slot (1..50) into it,
// up to ITEMSTACKLIMIT, and tells the client of every slot touched.
void modItem_Auto_Stack(std::int16_t Index, std::int16_t Slot);
