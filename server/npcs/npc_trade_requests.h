// Stand-in until trading with creatures is built: the request does nothing.
#pragma once

#include <cstdint>

class clsPktTrade;

void modMonster_Trade(std::int16_t index, const clsPktTrade& request);
