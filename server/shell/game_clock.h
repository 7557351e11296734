// The world's calendar: Timer4 advances it by 15 game seconds a tick and runs
// the jobs of game minutes, hours, days and months, the scheduled saves, the
// automatic restart countdown and the hourly save.
#pragma once

#include <string>

void Timer4_Timer();
// Redraws the console's date label from WorldState.
void Update_Clock();
// The label's text, as Update_Clock draws it.
std::string Clock_Caption();
