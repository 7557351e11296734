#pragma once

#include <cstdint>

void modWorld_Send_World_State(std::int16_t slot);
