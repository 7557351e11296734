// What each game mode needs from world.ini besides its switch. A mode switched
// on without it still starts (blank team names, factions that can never take
// land), so the operator is told at each read of the settings instead.
#pragma once

#include <string>
#include <vector>

#include "core/settings/settings.h"

// One line for each mode that is on while the settings lack what it needs,
// naming the missing lines; none when every mode that is on has them.
std::vector<std::string> Mode_Settings_Gaps(const ServerSettings& s);

// Logs those lines for the running settings, as a warning each; called after
// every whole read of world.ini (start-up and reload).
void modModes_Check_Settings();
