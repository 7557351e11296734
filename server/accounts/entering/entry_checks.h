// The stored record checked against the world as it is now, on entering:
// equipment against the item definitions and skills, siege and guild
// memberships, death, and the place where the character will stand. Each is
// one step of the slot binding (slot_binding.cpp) and runs in its place.
#pragma once

#include <cstdint>

// Back from an equalized zone to the resurrect spot (characters only).
void Entry_Leave_Equalized(std::int16_t slot);
// Durability, items that never outlast an exit, what may stay wielded, then
// the worn bonuses, runes, inventory and spell list sent (characters only).
void Entry_Equipment(std::int16_t slot);
// The siege the character joined: gone, or linked to the new slot.
void Entry_Siege(std::int16_t slot);
// The guild: disbanded, kicked out, or experience owed paid.
void Entry_Guild(std::int16_t slot);
// Where the character stands: resurrect-on-enter, revival of the dead, the
// newcomer area, the map bounds, and the faction rules.
void Entry_Placement(std::int16_t slot);
