// Clearing every faction.
#pragma once

#include <cstdint>

// Blanks every faction and resets every stored character's faction.
void modFaction_Wipe(std::int16_t index);
