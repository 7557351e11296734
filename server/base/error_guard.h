// The one error convention of the server: a procedure that fails logs one
// line ("Error_" + its name + " : " + the description, or a form of its own)
// and returns its neutral value. Nothing propagates to the caller.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "base/errors.h"

// Where error lines go. The log installs Add_Log here at start; until then
// lines go to standard error.
using ErrorSink = void (*)(const std::string& line);
void SetErrorSink(ErrorSink sink);
void LogErrorLine(const std::string& line);

// The description and the runtime's number of whatever is being handled
// (call inside a catch block, or from a GuardWith line).
std::string CurrentErrorDescription();
int CurrentErrorNumber();

// Runs body; on an error logs "Error_<name> : <description>" and returns neutral.
template <class R, class F>
R Guard(std::string_view name, R neutral, F&& body) {
  try {
    return body();
  } catch (...) {
    LogErrorLine("Error_" + std::string(name) + " : " + CurrentErrorDescription());
    return neutral;
  }
}

template <class F>
void Guard(std::string_view name, F&& body) {
  try {
    body();
  } catch (...) {
    LogErrorLine("Error_" + std::string(name) + " : " + CurrentErrorDescription());
  }
}

// As Guard, with the error line made by line(description): for the procedures
// whose line has its own form ("Error: name : ...", a stage number, ...).
template <class L, class F>
void GuardWith(L&& line, F&& body) {
  try {
    body();
  } catch (...) {
    LogErrorLine(line(CurrentErrorDescription()));
  }
}

// As GuardWith, for a procedure with a value: on an error returns neutral.
template <class R, class L, class F>
R GuardWith(L&& line, R neutral, F&& body) {
  try {
    return body();
  } catch (...) {
    LogErrorLine(line(CurrentErrorDescription()));
    return neutral;
  }
}

// The GuardWith line of a procedure whose error line is its name alone,
// without the description. Made where the guard is called, so the text it
// views outlives the guard.
inline auto FixedLine(std::string_view line) {
  return [line](const std::string&) { return std::string(line); };
}
