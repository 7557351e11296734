// The server's one log: every line shows at once in the console's log box and
// is queued; the queue goes to the daily file "log/YYYYMMDD.log" in batches.
#pragma once

#include <string>
#include <string_view>

void Add_Log(std::string_view text);
void Flush_Log();

// Writes out waiting lines and makes a fresh queue of threshold + 1 slots
// (the settings reader does this at the start of every read and at LOGTHRESHOLD=).
void Log_Recreate_Queue(int threshold);

// Fresh start: default queue of 11 slots, nothing waiting.
void Log_Init();

// Where each line shows as it is logged: the console's log box, hooked in by
// the shell at start. Without a sink the lines only go to the file.
using LogBoxSink = void (*)(std::string_view line);
void SetLogBoxSink(LogBoxSink sink);
