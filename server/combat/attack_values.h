// How a being measures up as an attacker: the item it attacks with and its
// reach, the skill, the base damage and poison of one blow, the time one
// attack takes, the alternative hit roll, and the two values the look shows.
// Monsters and characters alike; the slot is every caller's handle.
#pragma once

#include <cstdint>

// The attacking item (the weapon, or readied ammunition that is itself a
// missile weapon), 0 bare-handed, -1 when a character wields something that
// is no weapon; minimum and maximum get its reach (1 and 1 otherwise).
std::int16_t modPlayer_Attack_Range(std::int16_t index, std::int16_t& minimum, std::int16_t& maximum);
// The combat skill of the weapon, else of readied ammunition, else unarmed.
std::int16_t modPlayer_Attack_Skill(std::int16_t index);
// The base damage of one blow before armour.
std::int16_t modPlayer_Attack_Damage(std::int16_t index);
// Seconds until the next attack.
float modPlayer_Attack_Speed(std::int16_t index);
// The poison one blow carries and its rate; always answers 0.
std::int16_t modPlayer_Poison_Damage(std::int16_t index, std::int16_t& amount, std::int16_t& rate);
// The NEWCOMBATROLL comparison: on a hit attack becomes the margin and
// defence 0, otherwise attack 0 and defence 100.
void modPlayer_Attack_New_Roll(std::int16_t& attack, std::int16_t& defence);
// The best melee and missile skill values of the slot.
std::int16_t modPlayer_Melee_Attack_Value(std::int16_t index);
std::int16_t modPlayer_Missle_Attack_Value(std::int16_t index);
