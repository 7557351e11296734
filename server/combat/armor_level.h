// How much of a blow a being's armour takes off, worked out afresh for every
// hit: the level of one body location against a damage type, and the level
// against magic. Each level above 0 goes through the armour roll, so armour
// never holds the same twice and now and then leaves a gap.
#pragma once

#include <cstdint>

// 0 for a level of 0 or less (nothing drawn); otherwise 0 one time in twenty
// and else between three quarters of the level and the whole of it.
std::int16_t Armor_Roll(std::int16_t level);

// The worn piece's level against DamageType (a monster's definition adds
// its own), rolled, less ARMOR PENALTY, plus MAGIC ARMOR; may be negative.
std::int16_t modPlayer_Armor_Level(std::int16_t slot, std::int16_t DamageType);       // chest
std::int16_t modPlayer_Head_Armor_Level(std::int16_t slot, std::int16_t DamageType);  // head
std::int16_t modPlayer_Leg_Armor_Level(std::int16_t slot, std::int16_t DamageType);   // legs
// The worn pieces' level against magic, never below 0.
std::int16_t modPlayer_Magic_Armor_Level(std::int16_t slot);
