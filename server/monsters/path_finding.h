#pragma once

#include <cstdint>

void modPath_Init();
