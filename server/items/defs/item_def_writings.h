// The writing that a definition gives every item of its kind (WRITING= in
// item.ini), kept in ItemDefTexts.
#pragma once

#include <cstdint>
#include <string>

#include "items/item_texts.h"

// Stores text (cut to 200 characters) for definition ItemID in the first free
// entry from 1; a full table grows by 20 and the entry ten below its new end
// is taken.
void modItem_Set_Itemdef_Writing(std::int16_t ItemID, const std::string& text);
void Set_Itemdef_Writing_In(CheckedTable<ItemTextRecord>& table, std::int16_t ItemID, const std::string& text);
