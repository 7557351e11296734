#include "monsters/monster_armor_level.h"

std::int16_t modMonster_Type_Armor_Level(std::int16_t, std::int16_t) { return 0; }
