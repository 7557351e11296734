// Evaporation into the air of each sector, and the start of rain where the
// air holds a great deal of water. Only with the simulation rules.
#pragma once

#include <cstdint>

extern std::int16_t AirProcessBusy;

void modWorld_Process_Air();
