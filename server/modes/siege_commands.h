// The siege commands of players and administrators.
#pragma once

#include <cstdint>
#include <string>

// Siege chat: text is what follows the keyword.
void modWar_Chat(std::int16_t index, const std::string& text);
void modWar_Quit(std::int16_t index);
void modWar_Join(std::int16_t index);
void modWar_War_Stats(std::int16_t index);
void modWar_Set_Time(std::int16_t index, const std::string& text);
void modWar_Set_Level(std::int16_t index, const std::string& text);
void modWar_Force_Auto_War(std::int16_t index, const std::string& text);
void modWar_Start(std::int16_t index);
void modWar_Add(std::int16_t index, const std::string& text);
void modWar_Cost(std::int16_t index, const std::string& text);
void modWar_Remove(std::int16_t index, const std::string& text);
void modWar_LS(std::int16_t index);
