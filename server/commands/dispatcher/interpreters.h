// The command interpreters of the rights levels, tried in this order by the
// dispatcher. Each answers true when it took the text. Their tables hold the
// commands whose work exists so far.
#pragma once

#include <cstdint>
#include <string>

bool modMisc_Ultra_Admin_Text_Command(std::int16_t index, const std::string& text);
bool modMisc_Super_Admin_Text_Command(std::int16_t index, const std::string& text);
bool modMisc_Admin_Text_Command(std::int16_t index, const std::string& text);
bool modMisc_Mod_Text_Command(std::int16_t index, const std::string& text);
bool modMisc_Builder_Admin_Text_Command(std::int16_t index, const std::string& text);
bool modMisc_Cheat_Text_Commands(std::int16_t index, const std::string& text);

// The player commands: true when a row ran (or answered for its switched-off command).
bool Player_Text_Command(std::int16_t index, const std::string& text);
