// How an event's names resolve to its variables.
#pragma once

#include <cstdint>
#include <string>

// The index in ScriptLines of the event's DIM line of that name (trimmed, any
// case), searched from the event's first line to the end of the pool;
// -100 - n for the start argument ARGn (exactly four characters); 0 for
// neither, or on a failure after its error line.
std::int32_t modPlotEvent_Get_Variable_Index(std::int16_t slot, const std::string& name);
// The index in ScriptGlobals of the global of that name (trimmed, any case),
// or 0.
std::int32_t modPlotEvent_Get_Global_Variable_Index(const std::string& name);
