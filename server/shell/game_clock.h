// The world's calendar: Timer4 advances it by 15 game seconds a tick and runs
// the jobs of game minutes, hours, days and months, the scheduled saves, the
// automatic restart countdown and the hourly save.
#pragma once

#include "console/clock_label.h"

void Timer4_Timer();
