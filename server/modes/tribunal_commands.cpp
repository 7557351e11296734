#include "modes/tribunal_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the tribunal issue: each only leaves its name in the trace.
void modTribunal_Send_Chat(std::int16_t, const std::string&) { Stub_Trace("modTribunal_Send_Chat"); }
void modTribunal_Prestige(std::int16_t) { Stub_Trace("modTribunal_Prestige"); }
void modTribunal_Trigger(std::int16_t, const std::string&) { Stub_Trace("modTribunal_Trigger"); }
void modTribunal_Buy_Portal(std::int16_t, const std::string&) { Stub_Trace("modTribunal_Buy_Portal"); }
void modTribunal_Sell_Portal(std::int16_t) { Stub_Trace("modTribunal_Sell_Portal"); }
void modTribunal_Treasure_List(std::int16_t) { Stub_Trace("modTribunal_Treasure_List"); }
void modTribunal_Buy_TreasureSpawn(std::int16_t, const std::string&) { Stub_Trace("modTribunal_Buy_TreasureSpawn"); }
void modTribunal_Sell_ItemSpawn(std::int16_t) { Stub_Trace("modTribunal_Sell_ItemSpawn"); }
void modTribunal_Buy_MonsterSpawn(std::int16_t, const std::string&) { Stub_Trace("modTribunal_Buy_MonsterSpawn"); }
void modTribunal_Sell_MonsterSpawn(std::int16_t) { Stub_Trace("modTribunal_Sell_MonsterSpawn"); }
void modTribunal_Request_PLOT(std::int16_t) { Stub_Trace("modTribunal_Request_PLOT"); }
void modTribunal_Hide_Monsters(std::int16_t) { Stub_Trace("modTribunal_Hide_Monsters"); }
void modTribunal_Plot_Claim(std::int16_t) { Stub_Trace("modTribunal_Plot_Claim"); }
void modTribunal_Un_Claim(std::int16_t) { Stub_Trace("modTribunal_Un_Claim"); }
void modTribunal_Send_Tasks(std::int16_t, const std::string&) { Stub_Trace("modTribunal_Send_Tasks"); }
void modTribunal_Approve(std::int16_t, const std::string&) { Stub_Trace("modTribunal_Approve"); }
void modTribunal_Decline(std::int16_t, const std::string&) { Stub_Trace("modTribunal_Decline"); }
void modTribunal_Send_Members(std::int16_t) { Stub_Trace("modTribunal_Send_Members"); }
