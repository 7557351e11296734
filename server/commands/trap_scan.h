// The search for traps around a character: the scan of hidden things runs it
// for scanning players and tamed monsters.
#pragma once

#include <cstdint>

// Rolls the TRAP skill once and tries every trap within three cells; found
// traps flash for the searcher alone, every trap tried trains the skill, and
// the searcher is told how many he found.
void modMisc_Trap_Scan(std::int16_t slot);
