// The players' faction commands.
#pragma once

#include <cstdint>
#include <string>

// Faction chat: text is what follows the keyword.
void modFaction_Send_Chat(std::int16_t index, const std::string& text);
void modFaction_Create(std::int16_t index, const std::string& text);
void modFaction_Destroy_Command(std::int16_t index);
void modFaction_DeClaim(std::int16_t index);
void modFaction_Quit(std::int16_t index);
void modFaction_Join(std::int16_t index, const std::string& text);
void modFaction_Transfer(std::int16_t index, const std::string& text);
void modFaction_NPC_Buy(std::int16_t index, const std::string& text);
void modFaction_Invite(std::int16_t index, const std::string& text);
void modFaction_Kick(std::int16_t index, const std::string& text);
void modFaction_Rank(std::int16_t index);
void modFaction_Image(std::int16_t index, const std::string& text);
void modFaction_Command(std::int16_t index);
