// A trade request of a connection to the creature it trades with.
#pragma once

#include <cstdint>

class clsPktTrade;

void modMonster_Trade(std::int16_t index, const clsPktTrade& request);

// Opens the trade window of a creature for a connection.
void modMonster_Start_Trade(std::int16_t slot, std::int16_t trader);
