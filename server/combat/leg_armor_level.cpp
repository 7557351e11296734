/*
 * Reports zero leg-armour protection for every slot and damage type.
 */
#include "combat/leg_armor_level.h"

std::int16_t modPlayer_Leg_Armor_Level(std::int16_t, std::int16_t) { return 0; }
