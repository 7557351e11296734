// Stand-ins until item classes land: every item is visible and none carries a
// skill bonus. Quality is always shown as 100.
#include "items/item_views.h"

std::int16_t modItem_Is_Visible(std::int16_t, const ItemRecord&) { return -1; }

std::uint8_t modItem_Quality_Percent(const ItemRecord&) { return 100; }

std::int16_t modItem_Got_Skill_Bonus(ItemRecord&) { return 0; }
