#pragma once

#include <cstdint>

void modItemUse_Init();
