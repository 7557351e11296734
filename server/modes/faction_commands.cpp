#include "modes/faction_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the factions issue: each only leaves its name in the trace.
void modFaction_Send_Chat(std::int16_t, const std::string&) { Stub_Trace("modFaction_Send_Chat"); }
void modFaction_Rank(std::int16_t) { Stub_Trace("modFaction_Rank"); }
void modFaction_Command(std::int16_t) { Stub_Trace("modFaction_Command"); }
