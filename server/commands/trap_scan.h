// The TRAPSCAN command: a search for traps around the speaker.
#pragma once

#include <cstdint>

void modMisc_Trap_Scan(std::int16_t slot);
