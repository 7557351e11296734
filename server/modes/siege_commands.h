// The players' siege commands.
#pragma once

#include <cstdint>
#include <string>

// Siege chat: text is what follows the keyword.
void modWar_Chat(std::int16_t index, const std::string& text);
void modWar_Quit(std::int16_t index);
void modWar_Join(std::int16_t index);
void modWar_War_Stats(std::int16_t index);
