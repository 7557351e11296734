// Monsters' own armour, by definition and damage type.
#pragma once

#include <cstdint>

// What monster definition monsterNo adds to an armour level against the damage type.
std::int16_t modMonster_Type_Armor_Level(std::int16_t monsterNo, std::int16_t damageType);
