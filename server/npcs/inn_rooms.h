// Rooms rented at inns: what a character's use of an inn's item renews.
#pragma once

#include <cstdint>

// Adds the inn's days to the character's room there and tells him; false
// (with its text) when he has no room at that inn.
bool modMonster_Renew_Inn_Room(std::int16_t index, std::int32_t inn);
