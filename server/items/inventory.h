// The 50 inventory slots of a character: putting items in (with the ground
// as the last resort), emptying slots, which items share a stack, and the
// carried weight kept up to date on the way. Callers send the changed slot.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// True when the two may share one stack: same item number, data, wear,
// explosion and magic damage and uses left. An item holding a container or a
// writing shares with nothing, for a merge would orphan one of the two.
bool modItem_Is_Equal(const ItemRecord& a, const ItemRecord& b);

// Stores a copy of Item in the inventory of player slot Index: onto an equal
// stack first with StackFirst, else into the first empty slot, else (for a
// stackable definition) onto an equal stack with room. The slot 1..50 that
// holds it; -1 when it went to the ground around the character instead, or
// was lost because no cell there was free. Once a slot holds the item the
// result is that slot, whatever fails afterwards. With Lost, *Lost tells the
// two -1 apart: true when no copy reached the ground either.
std::int16_t modItem_Add_To_Player(std::int16_t Index, const ItemRecord& Item, std::int16_t Warn,
                                   std::int16_t StackFirst, bool* Lost = nullptr);

// Empties inventory slot Slot. With UpdateBurden the slot's whole stack (plus
// ExtraQuantity the caller already took off it) leaves the carried weight,
// which never goes below 0.
void modItem_Remove_From_Player(std::int16_t Index, std::int32_t Slot, std::int16_t Warn, std::int16_t UpdateBurden,
                                std::int32_t ExtraQuantity);

// True when the character may take on Quantity of ItemID (ItemID 0: nothing
// more) plus ExtraBurden: within MaxBurden with Strict, within twice it
// otherwise. Weightless items and administrators always pass.
bool modItem_Check_Burden(std::int16_t Index, std::int16_t ItemID, std::int32_t Quantity, std::int16_t Strict,
                          std::int32_t ExtraBurden);
