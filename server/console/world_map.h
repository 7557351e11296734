#pragma once

#include <cstdint>

void picWorldMap_Paint();
