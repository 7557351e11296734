// The console commands that undo work or lose it ask the operator first.
#pragma once

#include <string_view>

// True when the operator answered the question yes (or the server runs with
// --yes). Without a terminal to ask on the answer is no, and the console and
// the log say so and how to answer yes: a command typed through a pipe must
// not be refused in silence.
bool Operator_Confirms(std::string_view question);
