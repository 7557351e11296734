// Sending players and tamed creatures to the world's jail point, which
// becomes where they come back: a character's resurrect spot, a creature's
// home.
#pragma once

#include <cstdint>
#include <string>

// "JAIL name": the character of that name in the world.
void modMisc_Jail(std::int16_t index, const std::string& text);
// The tamed creatures on the 3 x 3 cells around and under the caller, in
// cell order (column by column).
void modMisc_Jail_NPC(std::int16_t index);
