// The players' tribunal commands. The chat and the two lists are built in
// tribunal_commands.cpp, the task commands in tribunal_votes.cpp, the PLOT
// commands in tribunal_plots.cpp.
#pragma once

#include <cstdint>
#include <string>

// Tribunal chat: text is what follows the keyword.
void modTribunal_Send_Chat(std::int16_t index, const std::string& text);
void modTribunal_Prestige(std::int16_t index);
void modTribunal_Trigger(std::int16_t index, const std::string& text);
void modTribunal_Buy_Portal(std::int16_t index, const std::string& text);
void modTribunal_Sell_Portal(std::int16_t index);
void modTribunal_Treasure_List(std::int16_t index);
void modTribunal_Buy_TreasureSpawn(std::int16_t index, const std::string& text);
void modTribunal_Sell_ItemSpawn(std::int16_t index);
void modTribunal_Buy_MonsterSpawn(std::int16_t index, const std::string& text);
void modTribunal_Sell_MonsterSpawn(std::int16_t index);
void modTribunal_Request_PLOT(std::int16_t index);
void modTribunal_Hide_Monsters(std::int16_t index);
void modTribunal_Plot_Claim(std::int16_t index);
void modTribunal_Un_Claim(std::int16_t index);
void modTribunal_Send_Tasks(std::int16_t index, const std::string& text);
void modTribunal_Approve(std::int16_t index, const std::string& text);
void modTribunal_Decline(std::int16_t index, const std::string& text);
void modTribunal_Send_Members(std::int16_t index);
