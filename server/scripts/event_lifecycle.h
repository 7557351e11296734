// The life of an event: started into a free slot once its script compiled,
// unloaded when it ends, and the events the settings name started once.
#pragma once

#include <cstdint>
#include <string>

// A start from a script (parent 1 or more) is refused, with a line in the log,
// when this many events run already, or when scripts have started this many
// since the script clock's last pass began.
inline constexpr int kMostRunningEventsForScriptStarts = 100;
inline constexpr int kMostScriptStartsPerPass = 20;

// Compiles "<name>.es" into the lowest free slot (the slots grow by 5 when
// none is free) and starts it there; -1 started, 0 failed with the slot left
// free and none of its lines kept. Connection: who is told of compile
// problems (-1 nobody); parent: the event whose script starts this one, whose
// arguments it inherits (0 none). When the start fails and fault is given, it
// gets why, in a few words for the operator.
std::int16_t modPlotEvent_Start(std::int16_t connection, const std::string& name, std::int16_t parent,
                                std::string* fault = nullptr);
// A pass of the script clock begins: the count of starts from scripts begins
// again, after a line that sums up the starts refused beyond the first.
void modPlotEvent_New_Pass();
// Frees every line of the slot's event; the slot record is left as it is.
void modPlotEvent_UnLoad(std::int16_t slot);
// Frees every line whose slot holds no running event.
void modPlotEvent_Clean_Lines();
// Frees the chat recordings of the slot's event.
void modPlotEvent_Clean_RecordChat(std::int16_t slot);
// Starts the event unless one of that name (trimmed, any case) runs. Before
// the tables exist (the start-up read of the settings) the start waits for
// modPlotEvent_Init.
void modPlotEvent_Auto_Start(const std::string& name);

// The starts that wait for the tables, run by modPlotEvent_Init.
void modPlotEvent_Run_Waiting_Starts();
// Fresh start: no start waiting, and none from scripts counted.
void modPlotEvent_Forget_Waiting_Starts();
