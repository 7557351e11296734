#pragma once
#include <cstdint>
// The settings reload: settings, skills, animations, item definitions, item
// uses, treasure groups, event scripts, monster definitions, magic; then
// "Reloaded settings" in the log.
void cmdReLoadSettings_Click();
// Tells the player who asked for the reload that it is done.
void Settings_Reloaded_Notice(std::int16_t connection);
