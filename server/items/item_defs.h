#pragma once

#include <cstdint>

void modItem_Init(std::int16_t reload);
