#pragma once

#include <cstdint>

void modWorld_Process_Volcano();
void modWorld_Process_Lava();
void modWorld_Process_Nature();
