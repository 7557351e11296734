// The administrators' event commands and the players' list of running
// events. Each gets the connection that typed it and the whole command text,
// command mark included, and answers on channel 0.
#pragma once

#include <cstdint>
#include <string>

// "EVENTSTART name": starts the event (a second one when the name runs already).
void modPlotEvent_Start_Command(std::int16_t connection, const std::string& text);
// "EVENTCOMPILE name": checks the script without starting it.
void modPlotEvent_Compile_Command(std::int16_t connection, const std::string& text);
// "EVENTSTOP name": stops the lowest slot running the name.
void modPlotEvent_Stop_Command(std::int16_t connection, const std::string& text);
// "EVENTLOG name": switches the line log of the lowest slot running the name.
void modPlotEvent_Log_Command(std::int16_t connection, const std::string& text);
// "EVENT": the running events by title (hidden ones to administrators only).
void modPlotEvent_List(std::int16_t connection, const std::string& text);
