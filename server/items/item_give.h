// Items created straight into characters' inventories: one player's kit,
// or the same item to everyone in the world.
#pragma once

#include <cstdint>
#include <string>

// A new item of ItemID with Quantity into the inventory of player slot
// PlayerSlot (over-burden warning on, no stacking first; no room puts it on
// the ground near him). With Send the inventory slot it took is sent.
void modItem_Give(std::int16_t PlayerSlot, std::int16_t ItemID, std::int32_t Quantity, bool Send);

// GIVEALL: one new item of the named definition to every character in the world.
void modItem_Give_All(std::int16_t index, const std::string& text);
