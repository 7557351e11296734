// How a running event moves between its lines: jumps to labels, subroutine
// calls and returns, and the comparisons and LOG lines the interpreter runs.
#pragma once

#include <cstdint>
#include <string>

// Sends the event to the target named by the line's Arg1: a label, "@label"
// (a call) or RETURN. -1 when it went; 0 leaves CurrentLine as it was.
std::int16_t modPlotEvent_Goto(std::int16_t slot, std::int32_t line);
// Calls the label named by the line's Arg1 (one leading "@" dropped),
// returning after the line; 0 when there is no such label. A call with 500
// calls open already pushes nothing and ends the event (see below).
std::int16_t modPlotEvent_Gosub(std::int16_t slot, std::int32_t line);
void modPlotEvent_Private_Push(std::int16_t slot, std::int32_t return_line);
// The return line on top of the stack; 0 when the stack holds none there,
// after its error line: the run that asked then ends (see below).
std::int32_t modPlotEvent_Private_Pop(std::int16_t slot);
// IFEQUALS (mode 0), IFGREATER (1) and IFLESS (2) on Arg2 and Arg3; -1 when
// the test held and the event was sent to its label.
std::int16_t modPlotEvent_IfEquals(std::int16_t slot, std::int32_t line, std::int16_t mode);
// LOG: switches the event's line log by the value of Arg1.
void modPlotEvent_Log(std::int16_t slot, std::int32_t line);

// Set by a RETURN that found no return line: the running line ends the run.
// The interpreter clears it before each line.
bool Script_Run_Stopped();
// Set by a call past the full stack: why the running line ends its event
// (empty when it does not). Cleared with the stop.
const std::string& Script_Run_End_Reason();
void Script_Run_Clear_Stop();
