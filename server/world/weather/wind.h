// The wind: every few steps it carries the air's water and rain one sector
// on (wrapping at the map's edges) and may turn. Only with the simulation rules.
#pragma once

#include <cstdint>

extern std::int16_t WindProcessBusy;

void modWorld_Process_Wind();
