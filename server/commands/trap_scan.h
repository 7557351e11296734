// Stand-in until traps are built: a search for traps finds nothing and says nothing.
#pragma once

#include <cstdint>

void modMisc_Trap_Scan(std::int16_t slot);
