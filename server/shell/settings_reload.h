#pragma once
#include <cstdint>
// The settings reload: settings, skills, animations, item definitions, item
// uses, treasure groups, event scripts, monster definitions, magic; then
// "Reloaded settings" in the log. Settings that cannot be read stop it there,
// the running ones kept; a failed read of one of the files after them keeps
// its running tables. "Reloaded settings" is logged, and true returned, only
// when every read succeeded.
bool cmdReLoadSettings_Click();
// Tells the player who asked for the reload that it is done.
void Settings_Reloaded_Notice(std::int16_t connection);
// The operator's reload (the console's command, SIGHUP): at once, or when the
// world tick under way ends.
void Reload_Settings_Asked();
