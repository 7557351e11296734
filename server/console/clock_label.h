// The console's date label, redrawn wherever the world's calendar changes:
// the game clock, the operator's commands and the administrators' date and
// hour commands.
#pragma once

#include <string>

// Redraws the console's date label from WorldState.
void Update_Clock();
// The label's text, as Update_Clock draws it.
std::string Clock_Caption();
