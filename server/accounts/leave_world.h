#pragma once

#include <cstdint>

void modPlayer_Remove_Player(std::int16_t slot);
