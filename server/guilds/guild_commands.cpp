/*
 * Each of these guild commands only records its own name with Stub_Trace; the connection and any
 * text are ignored, and nothing is sent or changed.
 */
#include "guilds/guild_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the guild issues: each only leaves its name in the trace.
void modGuild_Jail(std::int16_t) { Stub_Trace("modGuild_Jail"); }
void modGuild_NPC_Buy(std::int16_t, const std::string&) { Stub_Trace("modGuild_NPC_Buy"); }
void modGuild_NPC_Sell(std::int16_t, const std::string&) { Stub_Trace("modGuild_NPC_Sell"); }
void modGuild_NPC_Follow(std::int16_t) { Stub_Trace("modGuild_NPC_Follow"); }
void modGuild_NPC_Home(std::int16_t) { Stub_Trace("modGuild_NPC_Home"); }
void modGuild_NPC_Guard(std::int16_t) { Stub_Trace("modGuild_NPC_Guard"); }
void modGuild_NPC_NewHome(std::int16_t) { Stub_Trace("modGuild_NPC_NewHome"); }
void modGuild_Tax(std::int16_t, const std::string&) { Stub_Trace("modGuild_Tax"); }
void modGuild_Storage(std::int16_t) { Stub_Trace("modGuild_Storage"); }
