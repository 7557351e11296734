// The players' conquest-team commands.
#pragma once

#include <cstdint>
#include <string>

// Team chat: text is what follows the keyword.
void modConquest_Send_Chat(std::int16_t index, const std::string& text);
void modConquest_Buy(std::int16_t index, const std::string& text);
void modConquest_Goto_Command(std::int16_t index, const std::string& text);
void modConquest_Team_Command(std::int16_t index);
