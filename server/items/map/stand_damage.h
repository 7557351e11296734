// An item that hurts whoever stands on it (STANDDAMAGE= of its definition).
#pragma once

#include <cstdint>

// Hurts the character or monster in PlayerSlot by the item on its cell, less
// its body armour against the item's damage type, and with ShowMessage tells
// a character so. The damage dealt; 0 when none.
std::int16_t modItem_Stand_Damage(std::int16_t PlayerSlot, std::int16_t ShowMessage);
