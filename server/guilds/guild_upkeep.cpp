#include "guilds/guild_upkeep.h"

#include "core/log/stub_trace.h"

// Stand-ins until the guild bank, wars and upkeep issue: each only leaves its name in the trace.
void modGuild_Process() { Stub_Trace("modGuild_Process"); }
void modGuild_Process_X() { Stub_Trace("modGuild_Process_X"); }
void modGuild_Process_XP() { Stub_Trace("modGuild_Process_XP"); }
