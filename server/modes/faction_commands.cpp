#include "modes/faction_commands.h"

#include "core/log/stub_trace.h"
#include "modes/factions.h"

// Stand-ins until the factions issue: each only leaves its name in the trace.
void modFaction_Send_Chat(std::int16_t, const std::string&) { Stub_Trace("modFaction_Send_Chat"); }
void modFaction_Create(std::int16_t, const std::string&) { Stub_Trace("modFaction_Create"); }
void modFaction_Destroy_Command(std::int16_t) { Stub_Trace("modFaction_Destroy_Command"); }
void modFaction_DeClaim(std::int16_t) { Stub_Trace("modFaction_DeClaim"); }
void modFaction_Quit(std::int16_t) { Stub_Trace("modFaction_Quit"); }
void modFaction_Join(std::int16_t, const std::string&) { Stub_Trace("modFaction_Join"); }
void modFaction_Transfer(std::int16_t, const std::string&) { Stub_Trace("modFaction_Transfer"); }
void modFaction_NPC_Buy(std::int16_t, const std::string&) { Stub_Trace("modFaction_NPC_Buy"); }
void modFaction_Invite(std::int16_t, const std::string&) { Stub_Trace("modFaction_Invite"); }
void modFaction_Kick(std::int16_t, const std::string&) { Stub_Trace("modFaction_Kick"); }
void modFaction_Rank(std::int16_t) { Stub_Trace("modFaction_Rank"); }
void modFaction_Image(std::int16_t, const std::string&) { Stub_Trace("modFaction_Image"); }
void modFaction_Command(std::int16_t) { Stub_Trace("modFaction_Command"); }
void modFaction_Destroy(std::int32_t, bool) { Stub_Trace("modFaction_Destroy"); }
void modFaction_Land_Claim(std::int16_t) { Stub_Trace("modFaction_Land_Claim"); }
