// The world tick's simulation passes of water, air, ground water, grass and
// the underground.
#pragma once

#include "world/terrain/grass.h"
#include "world/underground/underground_pass.h"
#include "world/water/surface_water.h"
#include "world/weather/air.h"
#include "world/weather/ground_water.h"
#include "world/weather/rain.h"
#include "world/weather/wind.h"
