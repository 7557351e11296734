#include "items/map/step_on_check.h"

bool modItem_Check_Item_Step_On(std::int16_t, std::int16_t, std::int16_t, std::int16_t) { return true; }
