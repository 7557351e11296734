#pragma once

#include <cstdint>

void modTreasure_Init();
