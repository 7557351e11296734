#pragma once

#include <cstdint>

// Sends the character the list of its trained skills.
void modPlayer_Send_Skills(std::int16_t slot);
