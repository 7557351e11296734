// What a viewer is shown of an item lying on the map.
#pragma once

#include <cstdint>

#include "items/item_record.h"

// -1 when the viewer may see the item.
std::int16_t modItem_Is_Visible(std::int16_t viewer, const ItemRecord& item);
// The quality every item location message carries: always 100.
std::uint8_t modItem_Quality_Percent(const ItemRecord& item);
// -1 when the item carries a skill bonus (its Data1, Data2 and Data3 are then
// the skill, the size of the bonus and the spell shown with it).
std::int16_t modItem_Got_Skill_Bonus(ItemRecord& item);
