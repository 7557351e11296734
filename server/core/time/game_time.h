// The program's seconds clock: seconds since start-up. Every due time, delay
// and rate limit is measured with it. It never jumps: a change of the wall
// clock or a crossing of midnight does not move it.
#pragma once

void GetTime_Start();
double GetTime();
