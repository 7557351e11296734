// Arming (inventory slot to equipment spot) and unarming (spot to the first
// empty slot). Neither changes the carried weight: worn items weigh as much
// as carried ones.
#pragma once

#include <cstdint>

// Moves whatever inventory slot Slot holds into the spot EquipCode names;
// what the spot held goes back into the slot, and ammunition of the same kind
// merges into the spot. -1 when armed; 0 for a code that names no spot, or
// after an error (logged with the stage it reached).
bool modItem_Add_To_Player_Spot(std::int16_t Index, std::uint8_t EquipCode, std::int32_t Slot);

// Moves the item of the spot EquipCode names into the first empty inventory
// slot; with none free the character is told and nothing changes. The second
// argument is not used.
void modItem_Remove_Player_Spot(std::int16_t Index, std::int32_t Unused, std::uint8_t EquipCode);
