// The world tick's simulation passes of water, air, ground water, grass and
// the underground.
#pragma once

#include <cstdint>

#include "world/terrain/grass.h"
#include "world/underground/underground_pass.h"
#include "world/water/surface_water.h"

void modWorld_Process_Rain();
void modWorld_Process_Air();
void modWorld_Process_Wind();
void modWorld_Process_Ground_Water(std::int16_t phase);
