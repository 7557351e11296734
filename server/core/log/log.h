// The server's one log: every line shows at once in the console's log box and
// is queued with the moment it was logged; the queue goes to the daily files
// "log/YYYYMMDD.log" in batches, each line stamped with its own time in the
// file of its own day. A batch is written when it is full, and within a few
// seconds of its first line when it is not (the flush beat), so a crash loses
// only the lines of those last seconds. The log folder and its files are the
// owner's alone.
#pragma once

#include <string>
#include <string_view>

void Add_Log(std::string_view text);
// Writes every waiting line out and starts the queue afresh.
void Flush_Log();

// Writes out waiting lines and makes a fresh queue of threshold + 1 slots
// (the settings reader does this at the start of every read and at LOGTHRESHOLD=).
void Log_Recreate_Queue(int threshold);

// Fresh start: default queue of 11 slots, nothing waiting.
void Log_Init();

// Starts the flush beat (on the timers' upkeep timer): every two seconds
// whatever waits is written, a batch full or not.
void Log_Start_Flush_Beat();

// Where each line shows as it is logged: the console's log box, hooked in by
// the shell at start. Without a sink the lines only go to the file.
using LogBoxSink = void (*)(std::string_view line);
void SetLogBoxSink(LogBoxSink sink);
