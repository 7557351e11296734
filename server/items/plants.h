// Growing items: the next form after so many growth steps, in two models.
// Without the simulation rules the item pass grows items on a plain counter;
// with them the plant pass lets plants drown, crowd, sow, die and drink.
#pragma once

#include <cstdint>

#include "items/item_record.h"

void modItem_Process_Plants();
// One growth step of the plain model; true when the item took its next form.
bool modItem_Process_GrowthItem(ItemRecord& item);
// One step of the simulated model for the map item at pool index Index; true
// when its ItemID changed (next, wet or dry form, or death).
bool modItem_Process_GrowthItem_Sim(std::int32_t Index);
