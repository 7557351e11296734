// The timers' optional timing lines, written while the console's "Show Timer" box is ticked.
#pragma once

#include <string>

bool Show_Timer();
void Timing_Enter(const std::string& line);
// label + the seconds as a 32-bit float in text.
void Timing_Exit(const std::string& label, double seconds);
// Seconds as a 32-bit float in text, as the timing lines write them.
std::string Timing_Seconds(double seconds);
