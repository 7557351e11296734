// Rain: a raining sector drops its air's water on its cells, into the ground
// above sea level, until its air is dry. Only with the simulation rules.
#pragma once

#include <cstdint>

extern std::int16_t RainProcessBusy;

void modWorld_Process_Rain();
