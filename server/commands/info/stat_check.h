// Stand-in until the player information commands are built: the request does nothing.
#pragma once

#include <cstdint>

void modMisc_Send_Stat_Check(std::int16_t index, std::int16_t stat);
