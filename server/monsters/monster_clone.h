// A CLONE monster takes on the strength and looks of the characters it meets.
#pragma once

#include <cstdint>

// Copies the best fighting skills, the larger maximums and the level of the
// character in slot onto the monster; a monster cloned before does it again
// only one call in twenty.
void modMonster_Clone(std::int16_t monster, std::int16_t slot);
