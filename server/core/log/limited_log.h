// Log lines that strangers can cause (clients that have not logged on) are
// limited, so a flood of connections or logons cannot fill the disk: past
// 100 identical lines in a minute, the rest of that minute is summed up in
// one line once the minute is over.
#pragma once

#include <map>
#include <string>

inline constexpr int kLimitedLinesPerMinute = 100;

// Logs the line unless 100 identical ones were logged in its minute; a minute
// runs from the first line of its kind.
void Add_Log_Limited(const std::string& text);
// Sums up the minutes that are over; the 4-second timer calls it, so the
// summary follows the end of its minute closely.
void Limited_Log_Pass();
// Fresh start: nothing counted.
void Limited_Log_Init();

// While one lives, the error lines logged go through Add_Log_Limited: the
// receive path holds one around each request a client makes, so a logged-on
// client sending bad requests cannot fill the disk with error lines either.
class ClientCausedLines {
 public:
  ClientCausedLines();
  ~ClientCausedLines();
  ClientCausedLines(const ClientCausedLines&) = delete;
  ClientCausedLines& operator=(const ClientCausedLines&) = delete;
};
// True while a client's request is being handled.
bool Client_Caused_Lines();

// While one lives, each distinct line logged through Add_Log_Once (error lines
// included) is logged the first time only; the repeats are counted, and when
// it ends each line that came again is summed up in one line. An event's run
// holds one, so a script that fails the same way in a loop costs two lines.
class OnceEachLine {
 public:
  // what: how the summary names the stretch ("that run of event CRIER").
  explicit OnceEachLine(std::string what);
  ~OnceEachLine();
  OnceEachLine(const OnceEachLine&) = delete;
  OnceEachLine& operator=(const OnceEachLine&) = delete;

 private:
  friend void Add_Log_Once(const std::string& text);
  std::string what_;
  std::map<std::string, long> repeats_;  // every line logged so far, with its repeats
  OnceEachLine* outer_;
};
// Logs the line, or counts it when the innermost OnceEachLine has logged it.
void Add_Log_Once(const std::string& text);
// True while an OnceEachLine lives.
bool Once_Each_Line_Active();
