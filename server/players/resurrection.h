#pragma once
#include <cstdint>
// Brings a dead character back to life.
void modPlayer_Resurrect(std::int16_t slot);
