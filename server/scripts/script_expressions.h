// What a script computes: whole numbers from expressions, texts with their
// "%" parts replaced, and assignments to an event's variables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The value of an expression for the event in the slot. Never fails to the
// caller: whatever cannot be computed gives 0 and one log line.
std::int32_t modPlotEvent_Evaluate(std::int16_t slot, const std::string& text);
// The text with every part between two "%" replaced by its value in decimal;
// "%%" gives one "%". On a failure the text comes back as it was.
std::string modPlotEvent_Evaluate_String(std::int16_t slot, const std::string& text);
// The names the expression's evaluation looks up as variables (trimmed, as
// written): numbers, functions, ARG0 to ARG9, TRUE and FALSE are none.
std::vector<std::string> modPlotEvent_Expression_Names(const std::string& text);
// The same for every part between two "%" of a text.
std::vector<std::string> modPlotEvent_Text_Names(const std::string& text);
// Stores the expression's value into the event's local, argument or global
// of that name. An undeclared name stores nothing, says nothing and leaves
// the expression unevaluated.
void modPlotEvent_Let(std::int16_t slot, const std::string& name, const std::string& expression);
