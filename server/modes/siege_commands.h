// The siege commands: the players' (join, quit, the report and siege chat)
// and the top administrators' (schedule, forced and owned sieges, members,
// fee and resurrect point). Administrators' commands get the whole typed
// text, mark first; siege chat gets the text after "S".
#pragma once

#include <cstdint>
#include <string>

#include "modes/sieges.h"

void modWar_Join(std::int16_t index);
void modWar_Quit(std::int16_t index);
void modWar_War_Stats(std::int16_t index);
void modWar_Chat(std::int16_t index, const std::string& text);
void modWar_Add(std::int16_t index, const std::string& text);
void modWar_Cost(std::int16_t index, const std::string& text);
void modWar_Remove(std::int16_t index, const std::string& text);
void modWar_LS(std::int16_t index);
