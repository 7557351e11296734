#include "guilds/guild_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the guild issues: each only leaves its name in the trace.
void modGuild_Send_Chat(std::int16_t, const std::string&) { Stub_Trace("modGuild_Send_Chat"); }
void modGuild_Transfer(std::int16_t, const std::string&) { Stub_Trace("modGuild_Transfer"); }
void modGuild_Rule(std::int16_t, const std::string&) { Stub_Trace("modGuild_Rule"); }
void modGuild_Message(std::int16_t, const std::string&) { Stub_Trace("modGuild_Message"); }
void modGuild_Deposit(std::int16_t, const std::string&) { Stub_Trace("modGuild_Deposit"); }
void modGuild_Withdraw(std::int16_t, const std::string&) { Stub_Trace("modGuild_Withdraw"); }
void modGuild_Request(std::int16_t, const std::string&) { Stub_Trace("modGuild_Request"); }
void modGuild_War(std::int16_t, const std::string&) { Stub_Trace("modGuild_War"); }
void modGuild_Peace(std::int16_t, const std::string&) { Stub_Trace("modGuild_Peace"); }
void modGuild_No_War(std::int16_t) { Stub_Trace("modGuild_No_War"); }
