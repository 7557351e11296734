#pragma once

#include <cstdint>

void modMonster_Init(std::int16_t reload);
