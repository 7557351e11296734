#pragma once

#include <cstdint>

void modMagic_Init();
