// Stand-in until combat is built: leg armour protects against nothing yet.
#pragma once

#include <cstdint>

// The protection of the slot's leg armour against the damage type.
std::int16_t modPlayer_Leg_Armor_Level(std::int16_t slot, std::int16_t damageType);
