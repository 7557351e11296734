// How much of a blow of one damage type a being's armour takes off.
#pragma once

#include <cstdint>

// The body (chest) armour level of a Player slot against DamageType.
std::int16_t modPlayer_Armor_Level(std::int16_t slot, std::int16_t DamageType);
