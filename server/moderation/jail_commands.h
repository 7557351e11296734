// Sending players and monsters to the world's jail point.
#pragma once

#include <cstdint>
#include <string>

// "JAIL name": the online player of that name.
void modMisc_Jail(std::int16_t index, const std::string& text);
// The monsters on the 3 x 3 cells around the caller.
void modMisc_Jail_NPC(std::int16_t index);
