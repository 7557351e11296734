// The six timers that drive all periodic work.
#pragma once

void Timer1_Timer();  // staged stop, settings reload request, world tick
void Timer2_Timer();  // timed events
void Timer3_Timer();  // monster loop
void Timer5_Timer();  // player upkeep and the packets-per-second meter
void Timer6_Timer();  // the logon time limit
// (Timer4, the game clock, is in game_clock.h.)

// Installs the callbacks and starts every timer at its usual period.
void Server_Timers_Start();
// Timer1..Timer5 back to 4000, 250, 1000, 1000 and 4000 ms.
void Server_Timers_Reset();
// The console's "Stop": Timer1..Timer5 stopped (Timer6 runs on).
void Server_Timers_Stop();
