// Stand-in until the rune bag is built: does the least the administrators'
// item tools ask of it.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// Does nothing yet (leaves a trace).
void modItem_Add_To_RuneBag(std::int16_t slot, const ItemRecord& item, bool flag);
