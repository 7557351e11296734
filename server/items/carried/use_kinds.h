// The kinds of the use-item request handled among the carried items; each
// answers the request itself (texts, slots sent) and refuses in its own words.
#pragma once

#include <cstdint>

// Eats one piece of the food in pack slot Slot (1..50).
void Use_Eat(std::int16_t Index, std::int32_t Slot);
// Merges the item in pack slot From into the stack or container in slot Into.
void Use_Merge(std::int16_t Index, std::int32_t Into, std::int32_t From);
// Splits Amount pieces off the stack in pack slot Slot into the first empty slot.
void Use_Split(std::int16_t Index, std::int32_t Slot, std::int32_t Amount);

// Pack slot codes of the item location message.
inline constexpr std::int32_t kUsePut = 2;
inline constexpr std::int32_t kUseTake = 3;
inline constexpr std::int32_t kUseRefusalColour = 6;
