#pragma once
#include <cstdint>
// Brings a dead character back to life.
void modPlayer_Resurrect(std::int16_t slot);
// Chooses the resurrection spot of a dead character (a start place may be taken).
void modPlayer_Get_Resurrect_Spot(std::int16_t slot);
