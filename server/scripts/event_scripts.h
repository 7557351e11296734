// Setting the script tables up, and the clock's pass over the running events.
#pragma once

#include <cstdint>

// Makes the script tables once per run (a settings reload keeps them and the
// running events), then starts the events the settings named before the
// tables existed.
void modPlotEvent_Init();
// Fresh start: no tables, no events, no globals, no start waiting.
void modPlotEvent_Reset();
// One pass of the interpreter over every running event (the game clock's,
// every fourth game minute).
void modPlotEvent_Process();
// One run of the event in the slot at once, ending its wait.
void modPlotEvent_Process_X(std::int16_t slot);
