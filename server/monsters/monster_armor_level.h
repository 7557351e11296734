// A monster definition's own armour against one kind of damage, added to what
// a monster wears.
#pragma once

#include <cstdint>

// The armour level of definition monsterNo against damageType (1 CUT, 2 BASH,
// 3 THRUST, 4 FIRE, 5 COLD, 6 ELECTRIC, 7 CUT/THRUST: the weaker of the two,
// 8 MAGIC); 0 for any other type, and 0 with an error line for a number
// outside the definitions.
std::int16_t modMonster_Type_Armor_Level(std::int16_t monsterNo, std::int16_t damageType);
