// Roaming NPC traders: SIM=3 traders that work at their shop by day, sleep
// and eat at their own places, and keep their shop open only while working.
#pragma once

#include <cstdint>

// One turn of a roaming trader (monster index).
void modMonster_Process_NPC_Trader(std::int16_t m);
