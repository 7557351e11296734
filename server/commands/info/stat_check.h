// The stat check request of a connection: a text breaking down one of his own skills or attributes.
#pragma once

#include <cstdint>

void modMisc_Send_Stat_Check(std::int16_t index, std::int16_t stat);
