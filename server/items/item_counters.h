// The clocks an item carries in its own record: degrading into another item,
// returning to its reset form, day and night forms, the owner's claim running
// out and temporary magic wearing off. Each works on the record wherever it
// lives (map, inventory, equipment, container) and answers true when it
// changed something clients show; publishing is the caller's.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// Called only for items whose definition degrades.
bool modItem_Process_DegradeItem(ItemRecord& item);
bool modItem_Process_Reset(ItemRecord& item);
bool modItem_Process_Day_Nite(ItemRecord& item);
// Called only while OwnerDegradeCount is 1 or more.
bool modItem_Process_Degrade_Owner_Item(ItemRecord& item);
// Called only while MagicWeaponDamage is above 0. A PlayerSlot above 0 is the
// carrier, who is told when the magic is gone.
bool modItem_Process_Magic_Degrade(ItemRecord& item, std::int16_t PlayerSlot);
