// Wear and breakage of wielded and worn items, the vitae that cursed items
// drain on every use, and the charges of neck jewelry that refracts spells or
// reflects blows.
#pragma once

#include <cstdint>

// One blow dealt with the wielded weapon.
void modItem_Weapon_Use(std::int16_t slot);
// A hit that the piece on that spot took, worn by the level it gave.
void modItem_Armor_Use(std::int16_t slot, std::int16_t amount);       // chest
void modItem_Head_Armor_Use(std::int16_t slot, std::int16_t amount);  // head
void modItem_Low_Armor_Use(std::int16_t slot, std::int16_t amount);   // legs
void modItem_Sheild_Use(std::int16_t slot, std::int16_t amount);      // shield
// One attempt of the neck jewelry, costing a charge: true when the spell is
// refracted, or the blow reflected.
bool modItem_Refract(std::int16_t slot);
bool modItem_Reflect(std::int16_t slot);
