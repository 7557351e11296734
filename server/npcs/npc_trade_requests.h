// Stand-in until trading with creatures is built: the request does nothing.
#pragma once

#include <cstdint>

class clsPktTrade;

void modMonster_Trade(std::int16_t index, const clsPktTrade& request);

// Stand-in until trading with creatures is built: opening trade does nothing.
void modMonster_Start_Trade(std::int16_t slot, std::int16_t trader);
