// The compiler of event scripts: "<name>.es" in the data folder, one statement
// a line, turned into lines of ScriptLines owned by an event slot. Slot 0 (or
// below) checks a script: it meets every test a start meets, so what passes
// the check starts, but it takes no slot, keeps no line and creates no global.
#pragma once

#include <cstdint>
#include <string>

#include "scripts/script_records.h"

// -1 compiled, 0 failed. Problems go to the log and, for a connection index
// above 0, to that connection in colour 6; a GOSUB to a missing label is
// told as a warning and fails nothing. When the compile fails and fault is
// given, it gets the first problem in a few words for the operator ("the
// script has no BEGIN line", "line 3 : GOTO NOWHERE : label NOWHERE not found").
std::int16_t modPlotEvent_Compile(const std::string& name, std::int16_t connection, std::int16_t slot,
                                  std::string* fault = nullptr);

// Stores one line at the lowest free index of ScriptLines (the pool grows by
// 100 when none is free); the parameters come in the order callers have
// always passed them, which is not the record's.
void modPlotEvent_Add_Line(std::int16_t slot, const std::string& text, std::int32_t opcode,
                           const std::string& arg1 = "", std::int32_t value = 0, const std::string& arg9 = "",
                           const std::string& arg10 = "", const std::string& arg11 = "", const std::string& arg12 = "",
                           const std::string& arg13 = "", const std::string& arg14 = "", const std::string& arg15 = "",
                           const std::string& arg2 = "", const std::string& arg3 = "", const std::string& arg4 = "",
                           const std::string& arg5 = "", const std::string& arg6 = "", const std::string& arg7 = "",
                           const std::string& arg8 = "");
// The same, for a line already filled in (its InUse and slot are set here).
void Store_Script_Line(std::int16_t slot, ScriptLine line);
// The same, when no line below from is free (a compile, which frees none,
// goes on from its last line); gives the index taken.
std::int32_t Store_Script_Line_From(std::int16_t slot, ScriptLine line, std::int32_t from);

// -1 when every GOTO line of every event finds a label of its own event.
std::int16_t modPlotEvent_Verify_Goto_Labels();

// Makes sure a global of the name (trimmed, upper-cased) exists; an existing
// one keeps its value.
void modPlotEvent_Create_Global_Variable(const std::string& name);
